#include "engine/services/LocalGamesService.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {

std::int64_t systemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// A null records pointer is replaced by a default GamesRecords, so the other methods use records_
// without a check. The sign-in screen's callback captures this object.
LocalGamesService::LocalGamesService(World& world, std::shared_ptr<GamesRecords> records, SignInAnswer headlessAnswer)
    : world_(world),
      records_(records ? std::move(records) : std::make_shared<GamesRecords>()),
      headlessAnswer_(headlessAnswer),
      signIn_(world, [this](bool signIn) { signInAnswered(signIn); }),
      achievements_(world),
      leaderboard_(world) {}

LocalGamesService::~LocalGamesService() = default;

std::string LocalGamesService::describe() const {
  return "local games service (" + (records_->inMemory() ? std::string("in memory") : records_->path()) + ")";
}

void LocalGamesService::debug(const std::string& line) const {
  if (debugLog_) Log::info("games: " + line);
}

void LocalGamesService::initialize(const GamesClientConfiguration&) {
  initialised_ = true;
  debug("initialised, " + describe());
}

// Calling too early is logged as an error; a missing sign-in is an ordinary state and shows only
// in the debug log.
bool LocalGamesService::usable(const char* what) const {
  if (!initialised_) Log::errorf("games: ", what, " before the client was initialised");
  else if (!signedIn_) debug(std::string(what) + ": nobody is signed in");
  return initialised_ && signedIn_;
}

// Between frames the count already names the next frame, whose start is later than the call.
long long LocalGamesService::callFrame() const {
  // With the count at 7, a call inside the frame gives 7 and one between frames gives 6, so the
  // latter's result can arrive at the start of frame 7.
  return world_.inFrame() ? world_.time().frameCount : world_.time().frameCount - 1;
}

void LocalGamesService::answerLater(GamesResult done, bool success) {
  results_.post(0, callFrame(), [done = std::move(done), success] { done(success); });
}

// ---------------------------------------------------------------- sign-in

void LocalGamesService::authenticate(bool silent, GamesResult done) {
  if (!initialised_) {
    Log::error("games: sign-in before the client was initialised");
    answerLater(std::move(done), false);
    return;
  }
  if (signedIn_) {
    answerLater(std::move(done), true);
    return;
  }
  // Each interactive request joins the list, so several made while the screen is up get the same
  // answer.
  if (!silent) {
    waitingForSignIn_.push_back(std::move(done));
    signIn_.open();
    return;
  }
  // Looked up now, but signedIn_ turns true only at delivery, just before done runs, so the
  // callback already sees the player signed in.
  const bool known = records_->knownPlayer().has_value();
  debug(known ? "silent sign-in of the known player" : "silent sign-in: no known player");
  results_.post(0, callFrame(), [this, known, done = std::move(done)] {
    if (known) signedIn_ = true;
    done(known);
  });
}

void LocalGamesService::signInAnswered(bool signIn) {
  if (signIn) records_->rememberPlayer(kPlayerId);  // not remembered: signed in for this run only
  // Taken out of the member so that a sign-in requested before delivery waits for its own answer;
  // clear() is there because a moved-from vector has no promised contents.
  std::vector<GamesResult> waiting = std::move(waitingForSignIn_);
  waitingForSignIn_.clear();
  results_.post(0, callFrame(), [this, signIn, waiting = std::move(waiting)] {
    if (signIn) signedIn_ = true;
    for (const GamesResult& done : waiting) done(signIn);
  });
}

// ---------------------------------------------------------------- screens

void LocalGamesService::showLeaderboardUI() {
  if (!usable("leaderboard screen")) return;
  const GamesEntry* board = catalogue_.leaderboard(defaultLeaderboard_);
  // A default id absent from the catalogue is shown as the title itself.
  leaderboard_.open(board ? board->title : defaultLeaderboard_, kPlayerName, records_->bestScore(defaultLeaderboard_));
}

void LocalGamesService::showAchievementsUI() {
  if (!usable("achievements screen")) return;
  achievements_.open(cards());
}

std::vector<AchievementsScreen::Card> LocalGamesService::cards() {
  std::vector<AchievementsScreen::Card> out;
  for (const GamesEntry& e : catalogue_.achievements) {
    const GamesRecords::Achievement a = records_->achievement(e.id);
    // Unlocked means an unlock time is recorded; a card without one reads Locked, whatever its
    // progress.
    AchievementsScreen::Card c{e.title, a.unlockedAt.has_value(), "Locked"};
    if (c.unlocked) c.status = "Unlocked " + dayText(*a.unlockedAt);
    out.push_back(std::move(c));
  }
  return out;
}

std::string LocalGamesService::dayText(std::int64_t secondsSince1970) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t t = static_cast<std::time_t>(secondsSince1970);
  std::tm day{};
  if (!gmtime_r(&t, &day)) return "?";
  // tm_mon counts from 0 and tm_year from 1900: for 0 seconds they are 0 and 70, giving "1 Jan
  // 1970".
  return std::to_string(day.tm_mday) + " " + kMonths[day.tm_mon] + " " + std::to_string(day.tm_year + 1900);
}

// ---------------------------------------------------------------- reports

void LocalGamesService::reportProgress(const std::string& achievementId, double percent, GamesResult done) {
  bool ok = usable("achievement progress");
  if (ok && !catalogue_.achievement(achievementId)) {
    Log::errorf("games: no achievement ", achievementId, " in this game");
    ok = false;
  }
  // Negative, infinite and NaN values are refused here; anything above 100 passes and is recorded
  // as 100, so 150 counts as an unlock.
  if (ok && !(std::isfinite(percent) && percent >= 0)) {
    Log::errorf("games: achievement progress ", percent, " is not a percentage");
    ok = false;
  }
  if (ok) {
    ok = records_->recordProgress(achievementId, std::min(percent, 100.0), clock_ ? clock_() : systemNow());
    debug("progress " + achievementId + " " + std::to_string(percent));
  }
  // Reached on each path, so a refused report still answers, with false.
  answerLater(std::move(done), ok);
}

void LocalGamesService::reportScore(std::int64_t score, const std::string& leaderboardId, GamesResult done) {
  bool ok = usable("score post");
  if (ok && !catalogue_.leaderboard(leaderboardId)) {
    Log::errorf("games: no leaderboard ", leaderboardId, " in this game");
    ok = false;
  }
  if (ok) {
    ok = records_->recordScore(leaderboardId, score, clock_ ? clock_() : systemNow());
    debug("score " + std::to_string(score) + " on " + leaderboardId);
  }
  answerLater(std::move(done), ok);
}

// ---------------------------------------------------------------- frame

void LocalGamesService::update() {
  signIn_.update();
  achievements_.update();
  leaderboard_.update();
  actForHeadlessPlayer();
  results_.deliver(world_.time().realTime, world_.time().frameCount);
}

// The headless stand-in answers on the frame after a screen came up, never inside the call.
void LocalGamesService::actForHeadlessPlayer() {
  // With Player, or in a world that is not headless, the screens wait for real presses.
  if (!world_.options().headless || headlessAnswer_ == SignInAnswer::Player) return;
  const long long frame = world_.time().frameCount;
  // A screen shown in frame 12 is answered in frame 13 at the earliest.
  if (signIn_.showing() && signIn_.shownFrame() < frame) {
    if (headlessAnswer_ == SignInAnswer::SignIn) signIn_.pressSignIn();
    else signIn_.pressNotNow();
  }
  if (achievements_.showing() && achievements_.shownFrame() < frame) achievements_.pressClose();
  if (leaderboard_.showing() && leaderboard_.shownFrame() < frame) leaderboard_.pressClose();
}

// Drops unanswered sign-ins and undelivered results without calling them.
void LocalGamesService::shutdown() {
  waitingForSignIn_.clear();
  results_.clear();
  signIn_.forget();
  achievements_.forget();
  leaderboard_.forget();
}

}  // namespace eng
