#include "game/frontend/Soundmanager.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace game {

eng::Ref<Soundmanager> Soundmanager::Obj;
bool Soundmanager::Ismute = false;

namespace {

constexpr int kRate = 22050;

// A tone of `seconds` at `hz` with a short attack and an exponential decay.
void addTone(std::vector<float>& out, double start, double seconds, double hz, float gain, double decay) {
  auto first = static_cast<size_t>(start * kRate);
  auto count = static_cast<size_t>(seconds * kRate);
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  for (size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = std::min(1.0, t / 0.005) * std::exp(-t * decay);
    out[first + i] += gain * static_cast<float>(env * std::sin(2 * std::numbers::pi * hz * t));
  }
}

std::vector<float> music() {
  // A calm four-bar arpeggio that loops without a seam.
  const double notes[] = {261.6, 329.6, 392.0, 523.3, 220.0, 261.6, 329.6, 440.0,
                          174.6, 220.0, 261.6, 349.2, 196.0, 246.9, 293.7, 392.0};
  std::vector<float> s(static_cast<size_t>(4.0 * kRate), 0.0f);
  for (int i = 0; i < 16; ++i) addTone(s, i * 0.25, 0.25, notes[i], 0.18f, 6);
  return s;
}

std::vector<float> wind() {
  // Soft noise through a one-pole low pass: the character's suit in the wind.
  std::vector<float> s(static_cast<size_t>(2.0 * kRate));
  std::uint32_t seed = 12345;
  float y = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    float noise = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    y += 0.05f * (noise - y);
    s[i] = 0.6f * y;
  }
  return s;
}

void registerTones() {
  // Made once; registered at every menu start, since the clip cache may have been cleared.
  static const auto tones = [] {
    std::vector<float> click, levelclick;
    addTone(click, 0, 0.06, 1200, 0.5f, 60);
    addTone(levelclick, 0, 0.1, 880, 0.5f, 35);
    addTone(levelclick, 0.04, 0.1, 1320, 0.4f, 35);
    return std::vector<std::shared_ptr<eng::AudioClip>>{
        eng::AudioClip::fromSamples("menu_music", music(), kRate),
        eng::AudioClip::fromSamples("menu_click", click, kRate),
        eng::AudioClip::fromSamples("menu_levelclick", levelclick, kRate),
        eng::AudioClip::fromSamples("menu_character", wind(), kRate)};
  }();
  for (const auto& clip : tones) eng::AudioClip::registerBuiltin(clip->name(), clip);
}

}  // namespace

void Soundmanager::onCreate() {
  Obj = this;
  registerTones();
  loaded_.clear();
  for (const eng::AssetPath& p : Clips) {
    if (p.empty()) {
      loaded_.push_back(nullptr);
      continue;
    }
    bool builtin = p.path.rfind("builtin:", 0) == 0;
    loaded_.push_back(eng::AudioClip::load(builtin ? p.path : world().contentDir() + "/" + p.path));
  }
}

void Soundmanager::onDestroy() {
  if (Obj.get() == this) Obj.reset();
}

void Soundmanager::onStart() {
  if (Ismute) Mutesounds();
  Playbg();
  Playersounds();
}

std::shared_ptr<eng::AudioClip> Soundmanager::clip(int i) const {
  if (i < 0 || i >= static_cast<int>(loaded_.size())) return nullptr;
  return loaded_[static_cast<size_t>(i)];
}

eng::AudioSource* Soundmanager::channel(int i) const {
  if (i < 0 || i >= static_cast<int>(_thissource.size())) return nullptr;
  return _thissource[static_cast<size_t>(i)].get();
}

void Soundmanager::Playonce(int clipIndex) {
  auto c = clip(clipIndex);
  if (eng::AudioSource* ch = channel(Clickchannel); ch && c) ch->playOneShot(c);
}

void Soundmanager::Playloop(int channelIndex, int clipIndex) {
  auto c = clip(clipIndex);
  eng::AudioSource* ch = channel(channelIndex);
  if (!ch || !c) return;
  ch->setClip(c);
  ch->setLoop(true);
  ch->play();
}

void Soundmanager::Clicksound() { Playonce(Click); }
void Soundmanager::LevelClicksound() { Playonce(Levelclick); }

void Soundmanager::Fadeinsound() {
  if (eng::AudioSource* ch = channel(Musicchannel)) ch->setVolume(0.5f);
}

void Soundmanager::Fadeoutsound() {
  if (eng::AudioSource* ch = channel(Musicchannel)) ch->setVolume(1);
}

void Soundmanager::Checksoundsnow() {
  for (auto& ch : _thissource)
    if (ch) ch->setMute(Ismute);
}

void Soundmanager::Mutesounds() {
  for (auto& ch : _thissource)
    if (ch) ch->setMute(true);
}

void Soundmanager::Playbg() { Playloop(Musicchannel, Music); }
void Soundmanager::Playersounds() { Playloop(Characterchannel, Character); }

WS_REGISTER(Soundmanager) {
  t.field("Clips", &Soundmanager::Clips)
      .field("_thissource", &Soundmanager::_thissource)
      .op("Clicksound", &Soundmanager::Clicksound)
      .op("LevelClicksound", &Soundmanager::LevelClicksound)
      .op("Fadeinsound", &Soundmanager::Fadeinsound)
      .op("Fadeoutsound", &Soundmanager::Fadeoutsound)
      .op("Checksoundsnow", &Soundmanager::Checksoundsnow)
      .op("Mutesounds", &Soundmanager::Mutesounds)
      .op("Playbg", &Soundmanager::Playbg)
      .op("Playersounds", &Soundmanager::Playersounds);
}

}  // namespace game
