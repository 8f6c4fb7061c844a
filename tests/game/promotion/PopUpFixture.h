#pragma once
// The start scene's promotion roots (AdManager with its reward handling, the promotion canvas
// and the pop-up canvas) taken from the game's own Start scene, without the configuration
// reader, in a world on the game's content. Network 1 can be given a video that the headless
// viewer watches to its end or closes early. Taps and keys go through the input system, and
// links opened are recorded (no browser starts).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/AdServices.h"
#include "game/promotion/PromotionFixture.h"

namespace testing_support {

class PopUpFixture : public PromotionFixture {
 protected:
  enum class Video { None, Watched, ClosedEarly };

  void SetUp() override;
  void TearDown() override;
  // A fresh world with the roots; `fields` are AdManager's scene values.
  void startPromotion(const nlohmann::json& fields = nlohmann::json::object(), Video video = Video::None);
  // The roots of the game's Start scene named here, with the configuration reader left out.
  static nlohmann::json startSceneRoots(const std::vector<std::string>& names);

  bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
  std::string textOf(const std::string& path);
  float scaleOf(const std::string& path) { return object(path).transform().localScale().x; }
  int coins();
  void setCoins(int c);

  std::vector<std::string> opened;  // links handed to the link opener
};

}  // namespace testing_support
