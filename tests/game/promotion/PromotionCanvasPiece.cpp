/*
 * Reads the game's Start scene from disk on each call and cuts its promotion canvas down to the
 * children with the given name, ready to spawn.
 */
#include "game/promotion/PromotionCanvasPiece.h"

#include <fstream>
#include <stdexcept>

namespace testing_support {

nlohmann::json promotionCanvasPiece(const std::string& child) {
  std::ifstream in(std::string(WS_CONTENT_DIR) + "/scenes/Start.json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  for (const auto& root : scene["objects"]) {
    if (root.value("name", "") != "Promotion canvas") continue;
    nlohmann::json canvas = root;
    canvas["children"] = nlohmann::json::array();
    for (const auto& c : root["children"])
      if (c.value("name", "") == child) canvas["children"].push_back(c);
    // Throwing here makes a renamed child fail with its name instead of spawning an empty canvas.
    if (canvas["children"].empty()) throw std::runtime_error("no '" + child + "' on the promotion canvas");
    return nlohmann::json{{"objects", nlohmann::json::array({canvas})}};
  }
  throw std::runtime_error("the start scene has no promotion canvas");
}

}  // namespace testing_support
