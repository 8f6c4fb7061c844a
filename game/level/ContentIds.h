#pragma once
// What the level content and the code must agree on, named once: the positions in the HUD's
// `Controls` list and the names of the physics layers. The content generator names the same
// things in tools/levelgen/content_ids.py; the layers' numbers live in content/layers.json,
// which it writes and the engine reads (eng::World::layerNames()).
//
// Contract names (scene files, stored data): the layer names "Flyer" and "Course" in
// content/layers.json, and the order of `Controls` in the HUD template.
#include <cstddef>

namespace game {

// Positions in UIcontrol's `Controls`, the order the level HUD template lists its controls in.
namespace hud {
inline constexpr std::size_t kStick = 0;  // the virtual joystick
inline constexpr std::size_t kChute = 1;  // parachute button
inline constexpr std::size_t kView = 2;   // camera view button
inline constexpr std::size_t kBoost = 3;  // booster button
inline constexpr std::size_t kBoosterLabel = 4;
inline constexpr std::size_t kTimer = 5;
inline constexpr std::size_t kCheckpointCounter = 6;
inline constexpr std::size_t kStuntCounter = 7;
inline constexpr std::size_t kTrack = 8;   // music track button
inline constexpr std::size_t kPause = 9;   // pause button
inline constexpr std::size_t kStunt = 10;  // stunt button, inside the stunt-ready group
inline constexpr std::size_t kControlCount = 11;
}  // namespace hud

// Names of the physics layers in content/layers.json.
namespace layer {
inline constexpr const char* kFlyer = "Flyer";    // the flyer, its sensors and its rag-doll
inline constexpr const char* kCourse = "Course";  // everything the flyer can meet
}  // namespace layer

}  // namespace game
