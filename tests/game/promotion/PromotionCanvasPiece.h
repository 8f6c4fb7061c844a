#pragma once
// One child of the start scene's persistent promotion canvas, as the game's content writes it,
// under a copy of that canvas: spawned beside a test's own promotion root, the piece lives
// across scene loads as it does in the game.
#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

// {"objects": [the "Promotion canvas" root holding only its child `child`]}
nlohmann::json promotionCanvasPiece(const std::string& child);

}  // namespace testing_support
