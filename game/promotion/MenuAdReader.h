#pragma once
// Reads the games element of a menu-advert file into AdManager's house-advert and web-view
// links: the element named with this build's application identifier (with its optional push
// identifiers), or else the common one. The first fault stops the reading (see ConfigReading).
#include <string>

#include "engine/net/XmlDocument.h"
#include "game/promotion/GameDataReader.h"

namespace game {

class AdManager;

class MenuAdReader {
 public:
  // True when the chosen element was read in full. `fileAddress`: the file's own address, which
  // the house advert's picture link is relative to.
  static bool read(eng::XmlElement games, AdManager& ads, const std::string& applicationId,
                   const std::string& fileAddress, const GameDataReader::PushIds& pushIds);
};

}  // namespace game
