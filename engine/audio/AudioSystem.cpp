/*
 * Keeps a fixed table of voices, one per backend channel, and runs their clocks itself while the
 * backend only makes the sound. play() fills a free slot and returns a handle of channel and
 * serial, which the other calls resolve through find(). Each frame onFrameStart() moves the clocks
 * and ends finished voices, then onDraw() has the sources mix theirs again for the listener's
 * current place. Shutdown stops the voices before it closes the backend, and after that play()
 * returns an empty handle.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

WS_REGISTER_SYSTEM(AudioSystem, 300)

namespace {

bool silentLogged = false;  // the log says it once per process, however many worlds there are

bool driverNamed() {
  const char* d = std::getenv("SDL_AUDIODRIVER");
  return d && *d;
}

}  // namespace

std::unique_ptr<WorldSystem> AudioSystem::create(World& world, const WorldOptions& options) {
  const AudioBackendChoice choice = options.audio;
  // Auto in a headless world tries the device only if SDL_AUDIODRIVER is set and not empty; in a
  // world with a window it always tries.
  bool tryDevice = choice == AudioBackendChoice::Device ||
                   (choice == AudioBackendChoice::Auto && (!options.headless || driverNamed()));
  return std::make_unique<AudioSystem>(world, tryDevice);
}

AudioSystem::AudioSystem(World& world, bool tryDevice) : world_(world), voices_(kChannels) {
  std::string why = "not asked for";
  // A failed open leaves backend_ null and its reason in `why`, and the silent backend steps in,
  // so a new system always has a backend.
  if (tryDevice) backend_ = MixerAudioBackend::open(kChannels, why);
  if (!backend_) {
    if (!silentLogged) Log::infof("audio: no device (", why, "); sound is silent");
    silentLogged = true;
    backend_ = std::make_unique<SilentAudioBackend>();
  }
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::silent() const { return backend_ && std::string(backend_->name()) == "silent"; }

const char* AudioSystem::backendName() const { return backend_ ? backend_->name() : "closed"; }

// ---------------------------------------------------------------- voices

AudioSystem::Voice* AudioSystem::find(VoiceHandle v) {
  if (v.channel < 0 || v.channel >= kChannels) return nullptr;
  Voice& voice = voices_[static_cast<size_t>(v.channel)];
  // The serial tells apart voices that used the same channel: a handle {3, 7} finds nothing once
  // channel 3 plays serial 9. Stale handles are therefore harmless to stop() or setMix().
  return voice.active && voice.serial == v.serial ? &voice : nullptr;
}

const AudioSystem::Voice* AudioSystem::find(VoiceHandle v) const {
  return const_cast<AudioSystem*>(this)->find(v);
}

VoiceHandle AudioSystem::play(const std::shared_ptr<AudioClip>& clip, bool loop, float gain,
                              float pan, AudioSource* source) {
  if (!clip || !backend_) return {};
  for (int ch = 0; ch < kChannels; ++ch) {
    Voice& v = voices_[static_cast<size_t>(ch)];
    if (v.active) continue;
    // The slot is filled only after the backend has started, so a failure leaves the channel free
    // and uses up no serial.
    if (!backend_->start(ch, clip, loop)) {
      Log::errorf("audio: cannot play '", clip->name(), "'");
      return {};
    }
    // The last value records that the voice had a source at all. Later an empty reference alone
    // could not tell a source that is gone from a voice played without one.
    v = Voice{true, nextSerial_++, clip, loop, world_.time().realTime, 0, gain, pan,
              Ref<AudioSource>(source), source != nullptr};
    backend_->setMix(ch, gain, pan);
    return {ch, v.serial};
  }
  // Logged once per system, or a busy scene would repeat it for every sound.
  if (!fullLogged_) Log::errorf("audio: all ", kChannels, " channels are busy; '", clip->name(),
                                "' is not played");
  fullLogged_ = true;
  return {};
}

void AudioSystem::release(Voice& v) {
  v.active = false;
  // Drops the voice's share of the clip, so an idle channel does not keep samples in memory.
  v.clip.reset();
  v.source.reset();
  v.owned = false;
}

void AudioSystem::stop(VoiceHandle h) {
  Voice* v = find(h);
  if (!v) return;
  // The slot is released even when the backend is already closed.
  if (backend_) backend_->stop(h.channel);
  release(*v);
}

void AudioSystem::stopAll() {
  for (int ch = 0; ch < kChannels; ++ch)
    if (voices_[static_cast<size_t>(ch)].active) stop({ch, voices_[static_cast<size_t>(ch)].serial});
}

bool AudioSystem::isPlaying(VoiceHandle h) const { return find(h) != nullptr; }

double AudioSystem::wrapped(const Voice& v) {
  double len = v.clip ? v.clip->length() : 0;
  // The stored position of a loop keeps growing and is wrapped only when read: 25 seconds into a
  // 10 second loop reads as 5. The length test also keeps fmod from dividing by zero.
  if (!v.loop || len <= 0) return v.position;
  return std::fmod(v.position, len);
}

double AudioSystem::position(VoiceHandle h) const {
  const Voice* v = find(h);
  return v ? wrapped(*v) : 0;
}

void AudioSystem::setMix(VoiceHandle h, float gain, float pan) {
  Voice* v = find(h);
  if (!v) return;
  v->gain = gain;
  v->pan = pan;
  if (backend_) backend_->setMix(h.channel, gain, pan);
}

std::vector<VoiceInfo> AudioSystem::voices() const {
  std::vector<VoiceInfo> out;
  for (int ch = 0; ch < kChannels; ++ch) {
    const Voice& v = voices_[static_cast<size_t>(ch)];
    if (v.active)
      out.push_back(
          {ch, v.clip->name(), v.loop, v.startedAt, wrapped(v), v.gain, v.pan, v.source.get()});
  }
  return out;
}

int AudioSystem::channelsInUse() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.active ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------- clock

// The unscaled frame time moves every voice on; a one-shot past its end is over.
void AudioSystem::advance(double dt) {
  for (int ch = 0; ch < kChannels; ++ch) {
    Voice& v = voices_[static_cast<size_t>(ch)];
    if (!v.active) continue;
    v.position += dt;
    bool ended = !v.loop && v.position >= v.clip->length();
    // The backend can end a looping voice too, if its channel has fallen silent. stop() only marks
    // the slot free, so the walk over the table goes on undisturbed.
    if (ended || !backend_->stillPlaying(ch)) stop({ch, v.serial});
  }
}

void AudioSystem::onFrameStart(World& world) {
  if (!backend_) return;
  // The backend hears of a change of focus once, not every frame. While paused the clocks stand
  // still as well, so positions stay in step with the held sound.
  if (world.focusPaused() != paused_) {
    paused_ = world.focusPaused();
    backend_->pauseAll(paused_);
  }
  if (!paused_) advance(world.time().unscaledDeltaTime);
}

void AudioSystem::setGroupVolume(AudioGroup group, float volume) {
  const int i = static_cast<int>(group);
  if (i < 0 || i >= kAudioGroupCount) return;
  // A volume that is not finite becomes full volume, as clamping would let NaN through. Playing
  // sources pick up the new value at their next mix.
  groupVolumes_[i] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

float AudioSystem::groupVolume(AudioGroup group) const {
  const int i = static_cast<int>(group);
  return i >= 0 && i < kAudioGroupCount ? groupVolumes_[i] : 1.0f;
}

GameObject* AudioSystem::listener() {
  // An override is taken as it is, without the active and tag checks made on the camera.
  if (GameObject* o = listenerOverride_.get()) return o;
  GameObject* cam = mainCamera_.get();
  // The found camera is kept between calls and searched for again once it is gone, inactive or
  // tagged otherwise. With no camera the result is null, and sources then skip pan and distance.
  if (!cam || !cam->activeInHierarchy() || cam->tag() != "MainCamera") {
    cam = world_.findWithTag("MainCamera");
    mainCamera_.reset(cam);
  }
  return cam;
}

// After the late-frame hooks: the camera and the sources are where this frame shows them.
void AudioSystem::onDraw(World&) {
  if (!backend_) return;
  GameObject* ear = listener();
  for (int ch = 0; ch < kChannels; ++ch) {
    Voice& v = voices_[static_cast<size_t>(ch)];
    // A voice without a source keeps the mix it was given, while one whose source has gone is
    // stopped, or a loop would sound on with nobody to end it.
    if (!v.active || !v.owned) continue;
    if (AudioSource* s = v.source.get()) s->refreshVoice({ch, v.serial}, ear);
    else stop({ch, v.serial});
  }
}

void AudioSystem::onShutdown(World&) {
  // Must come before the reset, while the backend can still be told to stop each channel.
  stopAll();
  backend_.reset();
}

}  // namespace eng
