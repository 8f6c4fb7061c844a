/*
 * Fills AdManager's settings from GameData with one small reader for each group of values. A
 * reader pairs a value's name with a closure that parses the text, stores the result and returns
 * false when it does not read. GameDataReader::read chains the readers with &&, so a failure skips
 * the later ones. Nothing is rolled back: settings stored before the failure keep their new
 * values.
 */
#include "game/promotion/GameDataReader.h"

#include "engine/core/Log.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/ConfigReading.h"
#include "game/promotion/ConfigValues.h"

namespace game {
namespace {

constexpr int kMaxMoreGames = 10;  // pictures numbered 1..10

// A list emptied, then filled in file order.
auto intoList(std::vector<int>& list) {
  // The closure outlives this call and refers to the caller's list, so that list must live until
  // the text is taken. Clearing first makes a second reading replace the old entries instead of
  // adding to them.
  return [&list](const std::string& text) {
    list.clear();
    return config::appendIntList(text, list);
  };
}

bool readPopUpLevels(ConfigReading& r, AdManager& ads) {
  return r.take("PopUpLvls", "RateInLvls", intoList(ads.RatingPopInLevels)) &&
         r.take("PopUpLvls", "ShareInLvls", intoList(ads.SharingPopInLevels));
}

bool readCoins(ConfigReading& r, AdManager& ads) {
  auto coins = [](int& target) {
    return [&target](const std::string& t) { return assign(target, config::wholeNumber(t, 0, config::kMaxCoins)); };
  };
  return r.take("Coins", "RateCoins", coins(ads.RateCoins)) && r.take("Coins", "ShareCoins", coins(ads.ShareCoins));
}

bool readRotations(ConfigReading& r, AdManager& ads) {
  if (!r.take("AdType", "RotationType", intoList(ads.RotationAdsList)) ||
      !r.take("AdType", "RotationRewardType", intoList(ads.RotationVideoAdsList)))
    return false;
  // Runs only once both rotations have been read, so it does not start from one new list and one
  // that is old or half read.
  ads.SetInitialAdIndex();
  return true;
}

bool readTexts(ConfigReading& r, AdManager& ads) {
  auto text = [](std::string& target) {
    return [&target](const std::string& t) { return assign(target, config::displayText(t)); };
  };
  return r.take("Desc", "RateDesc", text(ads.RateDesc)) && r.take("Desc", "ShareDesc", text(ads.ShareDesc));
}

bool readDelays(ConfigReading& r, AdManager& ads) {
  auto pause = [](float& target) {
    // The range is part of the reading: 601 is over kMaxPageDelay, so it stops the file here and
    // is not cut to 600.
    return [&target](const std::string& t) { return assign(target, config::decimal(t, 0, config::kMaxPageDelay)); };
  };
  auto adDelay = [&ads](const std::string& t) { return assign(ads.AdDelay, config::wholeNumber(t, 0, config::kMaxAdDelay)); };
  if (!r.take("Addelay", "lcaddelay", pause(ads.LcAdDelay)) || !r.take("Addelay", "lfaddelay", pause(ads.LfAdDelay)) ||
      !r.take("Addelay", "prelfdelay", pause(ads.PreLfAdDelay)) ||
      !r.take("Addelay", "upldelay", pause(ads.LsAdDelay)) || !r.take("Addelay", "Addelay", adDelay))
    return false;
  // The first interstitial of the run is not held back by the new delay (unless one was
  // attempted already: AdManager keeps that attempt's pacing).
  ads.resetPacingForRemoteDelay();
  return true;
}

bool readShareLink(ConfigReading& r, AdManager& ads) {
  return r.take("shareLink", "urlFB", [&ads](const std::string& t) { return assign(ads.ShareUrl, config::clickLink(t)); });
}

// Entry i overwrites slot i; slots past the list keep their values, and a seventh entry stops
// the reading with the first six stored.
bool readPageSwitches(ConfigReading& r, AdManager& ads) {
  return r.take("AdIn", "pages", [&ads](const std::string& t) {
    // Starts at 0 for each text: "1_0" puts 1 in slot 0 and 0 in slot 1, and leaves the slots
    // after them untouched.
    std::size_t slot = 0;
    return config::readIntList(t, [&](int value) {
      if (slot >= ads.AdInPages.size()) return false;
      ads.AdInPages[slot++] = value;
      return true;
    });
  });
}

bool readPushIds(ConfigReading& r, const GameDataReader::PushIds& pushIds) {
  eng::XmlElement notification = r.root().child("Notification");
  if (!notification) return true;  // optional
  return r.takeFrom(notification, "onesignal", [&](const std::string& t) {
    auto ids = config::twoPieces(t);
    // pushIds may be an empty function; the text is checked all the same, and one without a "_"
    // still stops the reading.
    if (ids && pushIds) pushIds(ids->first, ids->second);
    return ids.has_value();
  });
}

// Pictures 1..10 (gaps skipped, n found), then click links 1..n.
bool readMoreGames(ConfigReading& r, AdManager& ads, const std::string& fileAddress) {
  eng::XmlElement more = r.root().child("moregames");
  if (!more) return true;  // optional
  // Cleared only once the element is found, so a file without it leaves the earlier lists as they
  // were.
  ads.MgImgLinkList.clear();
  for (int i = 1; i <= kMaxMoreGames; ++i) {
    const std::string name = "mgImgLink" + std::to_string(i);
    if (!more.attribute(name)) continue;
    auto image = [&](const std::string& t) {
      auto link = config::imageLink(t, fileAddress);
      // Appending closes the gaps: pictures 1, 3 and 4 become entries 0, 1 and 2. An attribute
      // that is present but empty reads as an empty link and still takes an entry.
      if (link) ads.MgImgLinkList.push_back(*link);
      return link.has_value();
    };
    if (!r.takeFrom(more, name, image)) return false;
  }
  ads.MgLinkToList.clear();
  const int count = static_cast<int>(ads.MgImgLinkList.size());
  // The bound is the number of pictures found, not the highest picture number: with pictures 1, 3
  // and 4, count is 3 and mgLinkto1 to mgLinkto3 are looked up.
  for (int i = 1; i <= count; ++i) {
    const std::string name = "mgLinkto" + std::to_string(i);
    if (!more.attribute(name)) continue;
    auto click = [&](const std::string& t) {
      auto link = config::clickLink(t);
      if (link) ads.MgLinkToList.push_back(*link);
      return link.has_value();
    };
    if (!r.takeFrom(more, name, click)) return false;
  }
  // One null for each picture link, so both lists share their indexes and a null marks a picture
  // not there yet. Pictures from an earlier reading are dropped.
  ads.MgImgList.assign(ads.MgImgLinkList.size(), nullptr);
  return true;
}

}  // namespace

bool GameDataReader::read(eng::XmlElement gameData, AdManager& ads, const std::string& fileAddress,
                          const PushIds& pushIds) {
  eng::Log::info("---------- ReadingXmlData ------------");
  ConfigReading r("allcomman.xml", gameData);
  if (!gameData) return r.missing("GameData", nullptr);
  // The order decides what is already stored when a value fails: a bad share link leaves levels,
  // coins, rotations, texts and delays set, with page switches, push identifiers and more-games
  // lists unread.
  return readPopUpLevels(r, ads) && readCoins(r, ads) && readRotations(r, ads) && readTexts(r, ads) &&
         readDelays(r, ads) && readShareLink(r, ads) && readPageSwitches(r, ads) && readPushIds(r, pushIds) &&
         readMoreGames(r, ads, fileAddress);
}

}  // namespace game
