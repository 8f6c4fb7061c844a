/*
 * Loads the menu's clips, starts the music and the character's loop, and applies the mute flag to
 * the audio sources. onCreate must fill loaded_ before onStart plays from it. Clips and sources
 * are looked up by number through clip() and channel(), which return null for a missing entry, so
 * a gap in the content leaves that sound silent.
 */
#include "game/frontend/Soundmanager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/frontend/PlayerOptions.h"

namespace game {

eng::Ref<Soundmanager> Soundmanager::Obj;
bool Soundmanager::Ismute = false;

void Soundmanager::onCreate() {
  Obj = this;
  PlayerOptions::reload();  // a read that failed at the last start may work now
  PlayerOptions::applySound(world());
  loaded_.clear();
  for (const eng::AssetPath& p : Clips) {
    if (p.empty()) {
      // The null entry keeps later clips at their own numbers: with Clips[1] empty, Character is
      // still found at 3.
      loaded_.push_back(nullptr);
      continue;
    }
    loaded_.push_back(eng::AudioClip::loadContent(world().contentDir(), p.path));
  }
}

void Soundmanager::onDestroy() {
  // Obj is cleared only if it still points here, so a manager that took over in the meantime stays
  // registered.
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
  // Leaving before the source is touched means a missing clip does not disturb what the channel
  // already holds.
  if (!ch || !c) return;
  ch->setClip(c);
  ch->setLoop(true);
  ch->play();
}

void Soundmanager::Clicksound() { Playonce(Click); }
void Soundmanager::LevelClicksound() { Playonce(Levelclick); }

void Soundmanager::Fadeinsound() {
  // The music drops to half volume in one step, with no ramp; Fadeoutsound sets it back to 1.
  if (eng::AudioSource* ch = channel(Musicchannel)) ch->setVolume(0.5f);
}

void Soundmanager::Fadeoutsound() {
  if (eng::AudioSource* ch = channel(Musicchannel)) ch->setVolume(1);
}

void Soundmanager::Checksoundsnow() {
  // Follows Ismute both ways, so it can also unmute. Mutesounds only mutes and leaves the flag
  // alone, so a later call here with Ismute false undoes it.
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
