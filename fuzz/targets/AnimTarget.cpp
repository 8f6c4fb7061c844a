// Animation controllers and clips, loaded as a scene's animator loads them and played on an
// object that has every part they name, with their parameters flipped as frames go by.
#include <exception>
#include <sstream>
#include <string>

#include "engine/anim/AnimLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "fuzz/targets/FuzzScratch.h"
#include "fuzz/targets/FuzzTargets.h"
#include "fuzz/targets/FuzzWorld.h"

namespace fuzz {
namespace {

const char* const kControllerPath = "anim/controllers/fuzz_input.json";
// Paths are relative to the content folder. This one is also spelled out twice in kClipPlayer
// below, and the two must agree or the player would not load the clip under test.
const char* const kClipPath = "anim/clips/fuzz_input.json";
const char* const kClipPlayerPath = "anim/controllers/fuzz_clip_player.json";

// Plays the clip under test once through, then three times as fast, and back on a trigger.
const char* const kClipPlayer = R"({
  "parameters": [{"name": "Back", "type": "trigger"}],
  "default": "Play",
  "states": [
    {"name": "Play", "clip": "anim/clips/fuzz_input.json"},
    {"name": "Fast", "clip": "anim/clips/fuzz_input.json", "speed": 3}
  ],
  "transitions": [
    {"from": "Play", "to": "Fast", "exitTime": 1.5, "fade": 0.1},
    {"from": "Fast", "to": "Play", "when": [{"trigger": "Back"}], "fade": 0.3}
  ]
})";

// Follows a slash-separated path down from root, creating an object only where resolvePart finds
// none, so parts with a common beginning can share their ancestors. An empty path yields no names
// and returns root itself.
eng::GameObject& partBelow(eng::World& world, eng::GameObject& root, const std::string& path) {
  eng::GameObject* at = &root;
  std::istringstream names(path);
  for (std::string name; std::getline(names, name, '/');) {
    if (eng::Transform* t = eng::AnimController::resolvePart(at->transform(), name)) {
      at = &t->gameObject();
      continue;
    }
    at = &world.createObject(name, at);
  }
  return *at;
}

void play(std::shared_ptr<const eng::AnimController> data) {
  auto world = makeFuzzWorld();
  eng::GameObject& root = world->createObject("Animated");
  // The parts are made before the controller is set, so they are there for the animator to find.
  for (const eng::AnimPart& part : data->parts()) partBelow(*world, root, part.path);
  auto& animator = root.addComponent<eng::Animator>();
  if (!animator.setController(data)) return;
  const auto& params = data->params();
  for (int round = 0; round < 4; ++round) {
    for (std::size_t i = 0; i < params.size(); ++i) {
      // Neighbouring parameters take opposite values and swap each round: round 0 turns on numbers
      // 0 and 2, round 1 numbers 1 and 3. A trigger is only ever set, while any other kind goes
      // through setBool both ways.
      const bool on = (round + i) % 2 == 0;
      if (params[i].kind == eng::ParamKind::Trigger) {
        if (on) animator.setTrigger(params[i].name);
      } else {
        animator.setBool(params[i].name, on);
      }
    }
    // Four rounds share the frame budget, so each set of values has time to drive transitions
    // before the next.
    runFuzzFrames(*world, kFuzzFrames / 4);
  }
}

void loadAndPlay(const std::string& controllerPath) {
  std::shared_ptr<const eng::AnimController> data;
  try {
    data = eng::AnimLibrary::controller(FuzzScratch::content(), controllerPath);
  } catch (const eng::LoadError& e) {
    // A LoadError is an ordinary outcome for malformed input, so it ends the run quietly; any
    // other exception escapes and counts as a finding.
    eng::Log::errorf(e.what());
    return;
  }
  play(std::move(data));
}

}  // namespace

int fuzzController(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::beginInput();
  FuzzScratch::write(FuzzScratch::content() + "/" + kControllerPath, data, size);
  loadAndPlay(kControllerPath);
  return 0;
}

int fuzzClip(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::beginInput();
  // The player never changes, so it is written once per process. This relies on beginInput()
  // leaving that file in place between inputs.
  static const bool playerWritten = [] {
    FuzzScratch::write(FuzzScratch::content() + "/" + kClipPlayerPath, kClipPlayer);
    return true;
  }();
  (void)playerWritten;
  FuzzScratch::write(FuzzScratch::content() + "/" + kClipPath, data, size);
  // The input is reached through the player's states, which name it as their clip.
  loadAndPlay(kClipPlayerPath);
  return 0;
}

}  // namespace fuzz
