/*
 * Picks one element of the games file and reads the advert's picture link and three click links
 * from it into AdManager. chooseElement runs first and settles both the element and whether push
 * identifiers are handed on. The links are then read in order, and a failure leaves the later ones
 * unchanged.
 */
#include "game/promotion/MenuAdReader.h"

#include "engine/core/Log.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/ConfigReading.h"
#include "game/promotion/ConfigValues.h"

namespace game {
namespace {

const char* const kCommonElement = "common";

// This build's own element, whose push identifiers count; or the shared one, whose never do.
bool chooseElement(ConfigReading& r, const std::string& applicationId, const GameDataReader::PushIds& pushIds,
                   eng::XmlElement& chosen) {
  chosen = r.root().child(applicationId);
  if (!chosen) {
    eng::Log::info("not found");
    chosen = r.root().child(kCommonElement);
    // A build without its own element is no fault; missing is reported only when the shared
    // element is absent too.
    return chosen || r.missing(kCommonElement, nullptr);
  }
  eng::Log::info("---------- found");
  // The attribute may be absent, but a present one without a "_" ends the reading before any link
  // is stored.
  if (!chosen.attribute("onesignal")) return true;
  return r.takeFrom(chosen, "onesignal", [&](const std::string& t) {
    auto ids = config::twoPieces(t);
    if (ids && pushIds) pushIds(ids->first, ids->second);
    return ids.has_value();
  });
}

}  // namespace

bool MenuAdReader::read(eng::XmlElement games, AdManager& ads, const std::string& applicationId,
                        const std::string& fileAddress, const GameDataReader::PushIds& pushIds) {
  ConfigReading r("menu-advert file", games);
  if (!games) return r.missing("games", nullptr);
  eng::XmlElement chosen;
  if (!chooseElement(r, applicationId, pushIds, chosen)) return false;
  auto click = [](std::string& target) {
    return [&target](const std::string& t) { return assign(target, config::clickLink(t)); };
  };
  // Only the picture may be relative to fileAddress; click links must be absolute or empty.
  auto image = [&](const std::string& t) { return assign(ads.MenuAdImgLink, config::imageLink(t, fileAddress)); };
  return r.takeFrom(chosen, "mimg", image) && r.takeFrom(chosen, "linkto", click(ads.MenuAdLinkTo)) &&
         r.takeFrom(chosen, "MgLink", click(ads.MgLink)) && r.takeFrom(chosen, "exitLink", click(ads.ExitLink));
}

}  // namespace game
