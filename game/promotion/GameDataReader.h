#pragma once
// Reads the GameData element of the common configuration file into AdManager's settings, in the
// file's order: pop-up levels, coins, the two rotations, pop-up texts, the page delays and
// AdDelay, the share link, the page switches, then the optional push identifiers and
// more-games lists. The first fault stops the reading (see ConfigReading).
#include <functional>
#include <string>

#include "engine/net/XmlDocument.h"

namespace game {

class AdManager;

class GameDataReader {
 public:
  using PushIds = std::function<void(const std::string& appId, const std::string& projectId)>;

  // `fileAddress` is the file's own address: picture links are relative to it. True when the
  // whole element was read; the more-games lists are then ready for their pictures.
  static bool read(eng::XmlElement gameData, AdManager& ads, const std::string& fileAddress,
                   const PushIds& pushIds);
};

}  // namespace game
