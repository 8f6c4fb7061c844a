// The embedded games service as a player meets it: its sign-in screen (one screen for every
// waiting request, answered by its buttons or the back key), silent sign-in for a player it
// knows from an earlier run, achievements unlocked once at 100 percent with their day on the
// achievements screen, and a leaderboard that keeps the best score. Results come on a later
// frame, never inside the call.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/services/GamesServices.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "harness/WorldFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kChristmasEve = 1798070400;  // 24 Dec 2026 00:00 UTC
constexpr std::int64_t kDay = 86400;

class LocalGamesServiceTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The process id in the name keeps test processes running at the same time out of each other's
    // records. Anything left under that name is removed before the first world opens its file.
    folder_ = fs::path(::testing::TempDir()) / ("ws-games-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    restart();
  }
  void TearDown() override {
    WorldFixture::TearDown();
    fs::remove_all(folder_);
  }

  // A new world on the same records file, as the next run of the game.
  void restart() {
    // The path is a static setting that the new world's service picks up, so it must be set before
    // makeWorld. It is cleared straight after, so that worlds made elsewhere do not use this
    // test's file.
    eng::GamesServices::RecordsFile = recordsFile();
    makeWorld(defaultOptions());
    eng::GamesServices::RecordsFile.clear();
    auto* games = world().system<eng::GamesServices>();
    ASSERT_NE(games, nullptr);
    service_ = games->local();
    ASSERT_NE(service_, nullptr);
    // The world is new, so its service has none of the earlier settings: answer, clock, catalogue
    // and default leaderboard are all given again. The Player answer makes the sign-in screen wait
    // for the test's own taps.
    service_->setHeadlessAnswer(eng::SignInAnswer::Player);
    // The clock reads now_ at each call, so a test moves time simply by changing now_, and the
    // time carries over a restart.
    service_->setClock([this] { return now_; });
    service_->initialize({});
    eng::GamesCatalogue catalogue;
    catalogue.achievements = {{"ach-1", "First Flight"}, {"ach-2", "Up Up And Away"}, {"ach-3", "Super Dodger"}};
    catalogue.leaderboards = {{"board", "Best Score"}};
    service_->describeGame(catalogue);
    service_->setDefaultLeaderboard("board");
    // The callbacks' owner belongs to the new world too. A pointer kept from before the restart
    // would refer to an object of the old one.
    owner_ = &world().createObject("Caller");
  }
  std::string recordsFile() const { return (folder_ / "games.db").string(); }

  void frame() { frames(1); }
  void tap(const std::string& path) {
    eng::GameObject* target = world().findByPath(path);
    ASSERT_NE(target, nullptr) << path;
    auto c = target->getComponent<eng::RectTransform>()->screenCorners();
    // The middle of the diagonal between two opposite corners is the centre of the element.
    const eng::Vec2 mid = (c[0] + c[2]) * 0.5f;
    auto& input = *world().system<eng::InputSystem>();
    // Press and release go into separate frames, so a tap takes two frames. Tests that count
    // frames up to an answer rely on the screen closing in the second one.
    input.injectPointer({eng::PointerPhase::Down, -1, mid});
    frame();
    input.injectPointer({eng::PointerPhase::Up, -1, mid});
    frame();
  }
  // The back key goes down in one frame and comes up before the next.
  void pressBack() {
    auto& input = *world().system<eng::InputSystem>();
    input.injectKey(eng::Key::Escape, true);
    frame();
    // The release is queued but no frame runs for it here. The press has used one frame, so an
    // answer due on the next frame is still outstanding when this returns.
    input.injectKey(eng::Key::Escape, false);
  }
  // A missing element or text gives a string naming the path, so a failed comparison shows what
  // was not found instead of crashing on a null pointer.
  std::string textOf(const std::string& path) {
    eng::GameObject* o = world().findByPath(path);
    auto* t = o ? o->getComponent<eng::Text>() : nullptr;
    return t ? t->text : "(missing " + path + ")";
  }
  bool keysHeld() { return world().system<eng::InputSystem>()->pageKeysHeld(); }

  // A callback that writes its results into `into`.
  eng::GamesResult into(std::vector<bool>& results) {
    // Each answer appends one entry: an empty vector means no answer yet, and a second entry would
    // reveal a repeated one. The vector is held by reference and must outlive the delivery.
    return eng::GamesResult(*owner_, [&results](bool ok) { results.push_back(ok); });
  }
  // The tap uses two frames and closes the screen; the third frame delivers the result. A failed
  // ASSERT here leaves just this helper, and the calling test carries on.
  void signIn() {
    std::vector<bool> r;
    service_->authenticate(false, into(r));
    tap("Sign-in screen/Panel/Sign in button");
    frame();
    ASSERT_EQ(r, std::vector<bool>{true});
  }

  fs::path folder_;
  eng::LocalGamesService* service_ = nullptr;
  eng::GameObject* owner_ = nullptr;
  // 15:00 UTC on that day, well away from midnight, so the date shown for an unlock is plainly 24
  // December.
  std::int64_t now_ = kChristmasEve + 15 * 3600;
};

// `how` is either the name of a button on the sign-in panel or "back" for the back key; `signIn`
// is the result expected from it.
struct AnswerCase {
  const char* how;
  bool signIn;
};

class SignInScreenAnswers : public LocalGamesServiceTest, public ::testing::WithParamInterface<AnswerCase> {};

}  // namespace

TEST_P(SignInScreenAnswers, OneScreenAnswersEveryWaitingRequestOnceOnALaterFrame) {
  std::vector<bool> first, second;
  // Both requests are made before any answer, so they share the one screen and must both be
  // answered by a single press.
  service_->authenticate(false, into(first));
  service_->authenticate(false, into(second));
  EXPECT_TRUE(service_->signInScreen().showing());
  EXPECT_TRUE(keysHeld()) << "the pages' keys belong to the screen";
  const std::string how = GetParam().how;
  // The back key takes one frame and a tap takes two, yet both return with the screen just closed
  // and the answer not yet delivered.
  if (how == "back") pressBack();
  else tap("Sign-in screen/Panel/" + how);
  EXPECT_FALSE(service_->signInScreen().showing());
  EXPECT_FALSE(keysHeld());
  EXPECT_TRUE(first.empty()) << "the answer waits for the next frame";
  frame();
  const std::vector<bool> once{GetParam().signIn};
  EXPECT_EQ(first, once);
  EXPECT_EQ(second, once);
  EXPECT_EQ(service_->isSignedIn(), GetParam().signIn);
  // The player is remembered in the records on a successful sign-in alone; a refusal must leave
  // nothing for a later silent sign-in to find.
  EXPECT_EQ(service_->records().knownPlayer().has_value(), GetParam().signIn);
  // One more frame gives a repeated answer the chance to show up as a second entry.
  frame();
  EXPECT_EQ(first, once) << "answered once";
}

// The button names contain spaces, which GoogleTest does not allow in test names, so the names are
// chosen from the case. Comparing with a std::string compares the characters; two plain char
// pointers would compare addresses.
INSTANTIATE_TEST_SUITE_P(Answers, SignInScreenAnswers,
                         ::testing::Values(AnswerCase{"Sign in button", true}, AnswerCase{"Not now button", false},
                                           AnswerCase{"back", false}),
                         [](const auto& info) { return std::string(info.param.how == std::string("back") ? "BackKey"
                                                                   : info.param.signIn ? "SignIn" : "NotNow"); });

// Silent sign-in first fails because the records know no player. After a sign-in through the
// screen and a restart on the same file, the same call succeeds without showing anything.
TEST_F(LocalGamesServiceTest, SilentSignInKnowsOnlyThePlayerOfAnEarlierSuccessInTheNextRun) {
  std::vector<bool> silent;
  service_->authenticate(true, into(silent));
  EXPECT_FALSE(service_->signInScreen().showing()) << "silent never shows the screen";
  EXPECT_TRUE(silent.empty());
  frame();
  EXPECT_EQ(silent, std::vector<bool>{false});
  signIn();

  restart();
  EXPECT_FALSE(service_->isSignedIn()) << "a run starts signed out";
  std::vector<bool> next;
  service_->authenticate(true, into(next));
  frame();
  EXPECT_EQ(next, std::vector<bool>{true});
  EXPECT_FALSE(service_->signInScreen().showing());
  EXPECT_TRUE(service_->isSignedIn());
  // Not silent this time: the request could show the screen, but an existing sign-in is answered
  // directly, still a frame later.
  std::vector<bool> again;
  service_->authenticate(false, into(again));
  frame();
  EXPECT_EQ(again, std::vector<bool>{true}) << "signed in already: no screen";
  EXPECT_FALSE(service_->signInScreen().showing());
}

TEST_F(LocalGamesServiceTest, AnAchievementUnlocksOnceAtOneHundredPercentAndShowsTheDayOfTheFirstUnlock) {
  signIn();
  std::vector<bool> results;
  service_->reportProgress("ach-2", 100, into(results));
  // Progress below 100 is accepted and answered with true, but must leave the achievement locked.
  service_->reportProgress("ach-3", 40, into(results));
  EXPECT_TRUE(results.empty());
  frame();
  // The repeated report comes on 27 December. It succeeds as well, but the recorded time has to
  // remain that of the first unlock.
  now_ += 3 * kDay;
  service_->reportProgress("ach-2", 100, into(results));
  frame();
  EXPECT_EQ(results, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(service_->records().achievement("ach-2").unlockedAt, kChristmasEve + 15 * 3600);

  // A restart makes the screen read its data back from the file. Signing in again is needed
  // because a run starts signed out and the screen does not open then.
  restart();
  signIn();
  service_->showAchievementsUI();
  ASSERT_TRUE(service_->achievementsScreen().showing());
  EXPECT_TRUE(keysHeld());
  const std::string panel = "Achievements screen/Panel/";
  // The catalogue lists three achievements, and ach-2 alone reached 100. Cards follow the
  // catalogue's order, so it is card 2.
  EXPECT_EQ(textOf(panel + "Tally"), "1 of 3 unlocked");
  EXPECT_EQ(textOf(panel + "Card 1/Title"), "First Flight");
  EXPECT_EQ(textOf(panel + "Card 1/Status"), "Locked");
  EXPECT_EQ(textOf(panel + "Card 2/Title"), "Up Up And Away");
  EXPECT_EQ(textOf(panel + "Card 2/Status"), "Unlocked 24 Dec 2026");
  EXPECT_EQ(textOf(panel + "Card 3/Status"), "Locked") << "40 percent unlocks nothing";
  tap(panel + "Close button");
  EXPECT_FALSE(service_->achievementsScreen().showing());
  EXPECT_FALSE(keysHeld());
}

// One report that must be refused: `what` names the test, and the other fields set up the sign-in
// state and the arguments.
struct RefusedReport {
  const char* what;
  bool signedIn;
  const char* id;
  double percent;
};

class RefusedReports : public LocalGamesServiceTest, public ::testing::WithParamInterface<RefusedReport> {};

TEST_P(RefusedReports, FailOnALaterFrameAndRecordNothing) {
  if (GetParam().signedIn) signIn();
  std::vector<bool> results;
  service_->reportProgress(GetParam().id, GetParam().percent, into(results));
  // Signed out, the score goes to a board that exists, so the missing sign-in is the one reason to
  // refuse it. Signed in, the unknown board is the reason.
  service_->reportScore(500, GetParam().signedIn ? "no-such-board" : "board", into(results));
  EXPECT_TRUE(results.empty());
  frame();
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  // Asking for an id that is not in the catalogue, such as ach-9, must also come back without an
  // unlock time.
  EXPECT_FALSE(service_->records().achievement(GetParam().id).unlockedAt.has_value());
  EXPECT_FALSE(service_->records().bestScore("board").has_value());
}

// Each case has one thing wrong. NaN needs its own case because every ordered comparison with it
// is false, so a plain range check can let it through.
INSTANTIATE_TEST_SUITE_P(
    Reports, RefusedReports,
    ::testing::Values(RefusedReport{"SignedOut", false, "ach-1", 100}, RefusedReport{"UnknownId", true, "ach-9", 100},
                      RefusedReport{"NotANumber", true, "ach-1", std::nan("")},
                      RefusedReport{"Negative", true, "ach-1", -100}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LocalGamesServiceTest, TheLeaderboardTakesEveryPostAndKeepsTheBestScore) {
  signIn();
  // No board is named here; the screen shows the default one set in restart().
  service_->showLeaderboardUI();
  EXPECT_EQ(textOf("Leaderboard screen/Panel/Best row/Score"), "No score posted yet");
  pressBack();
  EXPECT_FALSE(service_->leaderboardScreen().showing()) << "the back key closes it";

  std::vector<bool> results;
  service_->reportScore(1300, "board", into(results));
  frame();
  // Posting and improving are separate: 350 is answered with true, yet the best stays 1300. The
  // later 1301 is higher by one and replaces it.
  service_->reportScore(350, "board", into(results));
  frame();
  EXPECT_EQ(results, (std::vector<bool>{true, true})) << "a lower score is still posted";
  EXPECT_EQ(service_->records().bestScore("board"), 1300);
  service_->reportScore(1301, "board", into(results));
  frame();
  service_->showLeaderboardUI();
  EXPECT_EQ(textOf("Leaderboard screen/Panel/Board"), "Best Score");
  EXPECT_EQ(textOf("Leaderboard screen/Panel/Best row/Score"), "1301");
  EXPECT_EQ(textOf("Leaderboard screen/Panel/Best row/Player"), eng::LocalGamesService::kPlayerName);
}

TEST_F(LocalGamesServiceTest, ScreensStayUpOverASceneLoadAndOpenOnlyForASignedInPlayer) {
  // Nobody is signed in yet, so both calls must do nothing.
  service_->showAchievementsUI();
  service_->showLeaderboardUI();
  EXPECT_FALSE(service_->achievementsScreen().showing());
  EXPECT_FALSE(service_->leaderboardScreen().showing());
  signIn();
  service_->showAchievementsUI();
  world().loadScene("First");
  frame();
  frame();
  EXPECT_TRUE(service_->achievementsScreen().showing());
  // Looks for the button itself, since a screen that merely reported itself as showing could have
  // lost its objects in the load.
  EXPECT_NE(world().findByPath("Achievements screen/Panel/Close button"), nullptr);
}

// An automatic answer to the sign-in screen and whether it should leave the player signed in.
struct HeadlessCase {
  eng::SignInAnswer answer;
  bool signsIn;
};

class HeadlessAnswers : public LocalGamesServiceTest, public ::testing::WithParamInterface<HeadlessCase> {};

// The screen is up when authenticate returns, closes during the first frame and has its answer
// delivered by the second. No input is injected.
TEST_P(HeadlessAnswers, AnswerTheFrameAfterTheScreenCameUp) {
  service_->setHeadlessAnswer(GetParam().answer);
  std::vector<bool> results;
  service_->authenticate(false, into(results));
  EXPECT_TRUE(service_->signInScreen().showing());
  frame();
  EXPECT_FALSE(service_->signInScreen().showing());
  frame();
  EXPECT_EQ(results, std::vector<bool>{GetParam().signsIn});
  // After NotNow the player is signed out and the achievements screen would not open, so the rest
  // applies to SignIn alone.
  if (!GetParam().signsIn) return;
  service_->showAchievementsUI();
  EXPECT_TRUE(service_->achievementsScreen().showing());
  frame();
  EXPECT_FALSE(service_->achievementsScreen().showing()) << "nobody is there to read it";
  EXPECT_FALSE(keysHeld());
}

INSTANTIATE_TEST_SUITE_P(Answers, HeadlessAnswers,
                         ::testing::Values(HeadlessCase{eng::SignInAnswer::NotNow, false},
                                           HeadlessCase{eng::SignInAnswer::SignIn, true}),
                         [](const auto& info) { return std::string(info.param.signsIn ? "SignIn" : "NotNow"); });

// A word that is not recognised, the empty one included, gives no value rather than a default, so
// the caller can tell it from a valid setting.
TEST(SignInAnswerSetting, ReadsItsThreeWordsOnly) {
  EXPECT_EQ(eng::parseSignInAnswer("player"), eng::SignInAnswer::Player);
  EXPECT_EQ(eng::parseSignInAnswer("signin"), eng::SignInAnswer::SignIn);
  EXPECT_EQ(eng::parseSignInAnswer("notnow"), eng::SignInAnswer::NotNow);
  EXPECT_EQ(eng::parseSignInAnswer("yes"), std::nullopt);
  EXPECT_EQ(eng::parseSignInAnswer(""), std::nullopt);
}

TEST_F(LocalGamesServiceTest, RecordsThatCannotBeOpenedAreKeptInMemoryForTheRun) {
  fs::create_directories(folder_);
  // An ordinary file stands where the path needs a folder, so opening the database below it fails
  // whatever the user's permissions are.
  std::ofstream(folder_ / "blocker") << "a file where a folder should be";
  eng::GamesRecords records((folder_ / "blocker" / "games.db").string());
  EXPECT_TRUE(records.inMemory());
  EXPECT_TRUE(log.contains("games: cannot open the records file"));
  // Writing and reading still have to work after the failure; the records merely do not outlast
  // the object.
  EXPECT_TRUE(records.recordScore("board", 10, 0));
  EXPECT_EQ(records.bestScore("board"), 10);
}
