/*
 * Builds the promotion world from the shipped start scene, so the pop-up tests work on the game's
 * real pages. startPromotion makes the world, sets up its simulated networks and spawns the roots
 * that startSceneRoots picks out of the scene file. Tests then read the texts and the stored
 * coins, and the addresses opened meanwhile.
 */
#include "game/promotion/PopUpFixture.h"

#include <fstream>

#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "game/frontend/Menupage.h"

namespace testing_support {

void PopUpFixture::SetUp() {
  PromotionFixture::SetUp();
  eng::Device::setUrlOpener([this](const std::string& url) {
    opened.push_back(url);
    return true;
  });
}

void PopUpFixture::TearDown() { PromotionFixture::TearDown(); }

// Keeps the order of the scene file, not that of `names`; a name the scene lacks is passed over.
nlohmann::json PopUpFixture::startSceneRoots(const std::vector<std::string>& names) {
  std::ifstream in(std::string(WS_CONTENT_DIR) + "/scenes/Start.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  nlohmann::json roots = nlohmann::json::array();
  for (auto& root : scene["objects"]) {
    if (std::find(names.begin(), names.end(), root.value("name", "")) == names.end()) continue;
    if (root.contains("components")) {
      auto& comps = root["components"];
      // The reader is taken out so that no configuration is read. Erasing returns the next
      // position, so the loop steps on only when it keeps a component.
      for (auto it = comps.begin(); it != comps.end();)
        it = (*it)["type"] == "XMLReader" ? comps.erase(it) : it + 1;
    }
    roots.push_back(root);
  }
  return nlohmann::json{{"objects", roots}};
}

void PopUpFixture::startPromotion(const nlohmann::json& fields, Video video) {
  eng::WorldOptions o = defaultOptions();
  o.contentDir = WS_CONTENT_DIR;
  makeWorld(o);
  eng::SimulatedAdSettings& settings = world().system<eng::AdServices>()->simulation().settings();
  for (auto& n : settings.networks) n.interstitial.fillRate = n.rewardedVideo.fillRate = 0;
  if (video != Video::None) {
    auto& v = settings.network(1).rewardedVideo;
    v.fillRate = 1;
    // No latency, so the few frames at the end are enough to load the video.
    v.latencyMin = v.latencyMax = 0;
    v.showFailureRate = 0;
    v.advertLength = 2;
    v.closeAfter = 0.5f;
    v.payout = eng::AdPayout::BeforeClose;
    // The closing viewer leaves at 0.6 s: after the 0.5 s from which closing is possible, but well
    // before the video's 2 s are over.
    settings.headlessViewer = video == Video::Watched ? eng::AdViewer{eng::AdViewer::Action::Watch, 0}
                                                      : eng::AdViewer{eng::AdViewer::Action::Close, 0.6f};
  }
  nlohmann::json file = startSceneRoots({"AdManager", "Promotion canvas", "Pop-up canvas"});
  for (auto& root : file["objects"])
    if (root["name"] == "AdManager")
      for (auto& c : root["components"])
        if (c["type"] == "AdManager" && fields.is_object()) c.update(fields);
  // The fields are merged in beforehand, so the component starts with them; scene values they do
  // not name stay.
  spawn(file);
  frames(1, 0);  // starts
  if (video != Video::None) frames(3);  // the network's video has loaded
}

std::string PopUpFixture::textOf(const std::string& path) {
  auto* t = object(path).getComponent<eng::Text>();
  // A missing component gives a text that makes a comparison fail readably instead of following a
  // null pointer.
  return t ? t->text : std::string("<no text>");
}

int PopUpFixture::coins() { return store->getInt(game::Menupage::Totalcashavailable); }
void PopUpFixture::setCoins(int c) { store->setInt(game::Menupage::Totalcashavailable, c); }

}  // namespace testing_support
