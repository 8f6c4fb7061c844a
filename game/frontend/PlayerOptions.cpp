/*
 * Keeps the options in one program-wide cache over the settings store and converts between the
 * stored ints and the floats and bools the game uses. Readers go through current(), which refills
 * the cache when it is marked stale or belongs to another store. Setters change the cache first
 * and then save. They do not touch the audio groups, so a new volume is heard only after
 * applySound.
 */
#include "game/frontend/PlayerOptions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"

namespace game {
namespace {

// How each option lies in the store: an int within lo..hi, `first` when never set.
struct Stored {
  const char* key;
  int lo, hi, first;
};

constexpr int kHundred = 100;
constexpr Stored kInvert{PlayerOptions::kInvertVertical, 0, 1, 0};
// The limits are kMinSensitivity and kMaxSensitivity in hundredths and must change together with
// them.
constexpr Stored kSensitivity{PlayerOptions::kSteeringSensitivity, 50, 200, 100};
constexpr Stored kMusic{PlayerOptions::kMusicVolume, 0, kHundred, kHundred};
constexpr Stored kEffects{PlayerOptions::kEffectsVolume, 0, kHundred, kHundred};
constexpr Stored kHints{PlayerOptions::kKeyHints, 0, 1, 1};

struct Cache {
  // Weak, so the cache does not keep a replaced store alive.
  std::weak_ptr<eng::SettingsStore> from;  // the store they were read from
  bool loaded = false;
  PlayerOptions::Values values;
};

Cache& cache() {
  static Cache c;
  return c;
}

int readStored(eng::SettingsStore& store, const Stored& s) {
  const auto read = store.readInt(PlayerOptions::table(), s.key, s.first);
  switch (read.state) {
    case eng::ReadState::Found: break;
    // An option never set is an ordinary case, so it is not logged.
    case eng::ReadState::Absent: return s.first;
    case eng::ReadState::WrongKind:
      eng::Log::errorf("options: \"", s.key, "\" holds ", read.stored, ", not a number: ", s.first, " is used");
      return s.first;
    case eng::ReadState::Failed:
      eng::Log::errorf("options: \"", s.key, "\" cannot be read now: ", s.first, " is used");
      return s.first;
  }
  // A stored sensitivity of 500 is used as 200. Only the result is clamped; the store keeps 500
  // until a setter writes the key.
  const int kept = std::clamp(read.value, s.lo, s.hi);
  if (kept != read.value)
    eng::Log::errorf("options: \"", s.key, "\" holds ", read.value, ", outside ", s.lo, "..", s.hi, ": ", kept,
                     " is used");
  return kept;
}

float fraction(int hundredths) { return static_cast<float>(hundredths) / kHundred; }

int hundredths(float value, const Stored& s) {
  // Tested first because lround has no defined result for NaN or infinity, and the clamp could not
  // repair it. For the sensitivity 1.25 gives 125 and 3 gives 200.
  if (!std::isfinite(value)) return s.first;
  return std::clamp(static_cast<int>(std::lround(value * kHundred)), s.lo, s.hi);
}

PlayerOptions::Values readAll(eng::SettingsStore& store) {
  PlayerOptions::Values v;
  v.invertVertical = readStored(store, kInvert) != 0;
  v.steeringSensitivity = fraction(readStored(store, kSensitivity));
  v.musicVolume = fraction(readStored(store, kMusic));
  v.effectsVolume = fraction(readStored(store, kEffects));
  v.keyHints = readStored(store, kHints) != 0;
  return v;
}

PlayerOptions::Values& values() {
  // Fills the cache before a setter changes it; otherwise the change would go into stale values
  // that the next read replaces.
  PlayerOptions::current();
  return cache().values;
}

}  // namespace

const eng::StoreTable& PlayerOptions::table() {
  static const eng::StoreTable options{"options"};
  return options;
}

const PlayerOptions::Values& PlayerOptions::current() {
  Cache& c = cache();
  std::shared_ptr<eng::SettingsStore> store = eng::Store::shared();
  // A destroyed store locks to null, which differs from the live one, so changing stores also
  // causes a fresh read.
  if (!c.loaded || c.from.lock() != store) {
    c.values = readAll(*store);
    c.from = store;
    c.loaded = true;
  }
  // The reference is to the cache itself, so a caller that holds it sees later changes.
  return c.values;
}

// Only marks the cache; the old values stay in it until current() is next called.
void PlayerOptions::reload() { cache().loaded = false; }

// The option holds for this run at once; a store that cannot take it says so in the log.
void PlayerOptions::save(const char* key, int value) { eng::Store::current().setInt(table(), key, value); }

void PlayerOptions::setInvertVertical(bool on) {
  values().invertVertical = on;
  save(kInvert.key, on ? 1 : 0);
}

void PlayerOptions::setSteeringSensitivity(float times) {
  const int stored = hundredths(times, kSensitivity);
  // The cache takes the rounded value, not the argument, so this run and the next agree: 1.234 is
  // stored as 123 and used as 1.23.
  values().steeringSensitivity = fraction(stored);
  save(kSensitivity.key, stored);
}

void PlayerOptions::setMusicVolume(float volume) {
  const int stored = hundredths(volume, kMusic);
  values().musicVolume = fraction(stored);
  save(kMusic.key, stored);
}

void PlayerOptions::setEffectsVolume(float volume) {
  const int stored = hundredths(volume, kEffects);
  values().effectsVolume = fraction(stored);
  save(kEffects.key, stored);
}

void PlayerOptions::setKeyHints(bool on) {
  values().keyHints = on;
  save(kHints.key, on ? 1 : 0);
}

float PlayerOptions::steerAxis(float raw, bool vertical) {
  const Values& v = current();
  float scaled = raw * v.steeringSensitivity;
  if (vertical && v.invertVertical) scaled = -scaled;
  // At sensitivity 2 a raw 0.8 becomes 1.6 and is held at 1; at 0.5 a full deflection reaches only
  // 0.5.
  return std::clamp(scaled, -1.0f, 1.0f);
}

// Sets both groups whichever volume changed; a world without an audio system is left alone.
void PlayerOptions::applySound(eng::World& world) {
  auto* audio = world.system<eng::AudioSystem>();
  if (!audio) return;
  const Values& v = current();
  audio->setGroupVolume(eng::AudioGroup::Music, v.musicVolume);
  audio->setGroupVolume(eng::AudioGroup::Effects, v.effectsVolume);
}

}  // namespace game
