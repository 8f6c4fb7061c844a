#pragma once
// The player's options: steering (the vertical inverted, its sensitivity), music and effects
// volume, and the key hints. They live in a table of their own beside the saved progress and are
// read once per store; every change is stored at once. A stored value out of its range is
// clamped into it, one of the wrong kind (or one that cannot be read now) gives the default, and
// both are logged: an option never stops the game.
#include <memory>

#include "engine/store/SettingsStore.h"

namespace eng {
class World;
}

namespace game {

class PlayerOptions {
 public:
  struct Values {
    bool invertVertical = false;
    float steeringSensitivity = 1;  // times the stick's travel, kMinSensitivity..kMaxSensitivity
    float musicVolume = 1;          // 0..1
    float effectsVolume = 1;        // 0..1
    bool keyHints = true;           // the key hints show by themselves in the first level
  };

  static constexpr float kMinSensitivity = 0.5f;
  static constexpr float kMaxSensitivity = 2;

  // The table of the store that holds the options (and the level records).
  static const eng::StoreTable& table();
  // Store keys, each an int: 0 or 1, or hundredths for the sensitivity and the volumes.
  static constexpr const char* kInvertVertical = "invertVertical";
  static constexpr const char* kSteeringSensitivity = "steeringSensitivity";
  static constexpr const char* kMusicVolume = "musicVolume";
  static constexpr const char* kEffectsVolume = "effectsVolume";
  static constexpr const char* kKeyHints = "keyHints";

  // The options of the store in use, read from it the first time they are asked for.
  static const Values& current();
  // Read them again at the next use (a scene start: a read that failed may work now).
  static void reload();

  static void setInvertVertical(bool on);
  static void setSteeringSensitivity(float times);
  static void setMusicVolume(float volume);
  static void setEffectsVolume(float volume);
  static void setKeyHints(bool on);

  // One stick axis as the flight model reads it: times the sensitivity (the vertical turned
  // round when inverted), within -1..1.
  static float steerAxis(float raw, bool vertical);
  // The music and effects volumes on the world's audio groups.
  static void applySound(eng::World& world);

 private:
  static void save(const char* key, int value);
};

}  // namespace game
