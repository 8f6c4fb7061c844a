// Input recordings, replayed into the replay course (flyer, joystick, HUD and buttons) for the
// few seconds it takes the flyer to jump and get its controls, and a little more.
#include "engine/input/InputSystem.h"
#include "fuzz/targets/FuzzScratch.h"
#include "fuzz/targets/FuzzTargets.h"
#include "fuzz/targets/FuzzWorld.h"
#include "fuzz/targets/ReplayCourse.h"

namespace fuzz {

int fuzzReplay(const std::uint8_t* data, std::size_t size) {
  // The course's clips and controllers are the game's own: loaded once, as the game does.
  FuzzScratch::beginInput(FuzzScratch::Caches::Keep);
  const std::string path = FuzzScratch::dir() + "/fuzz_input.rec";
  FuzzScratch::write(path, data, size);
  auto world = loadReplayCourse();
  if (!world) return 0;
  auto* input = world->system<eng::InputSystem>();
  if (input && input->startReplay(path)) runFuzzFrames(*world, kReplayFrames, kReplayFrameDt);
  return 0;
}

}  // namespace fuzz
