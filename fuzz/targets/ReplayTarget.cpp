// Input recordings, replayed into a level (flyer, joystick, HUD and buttons) for a few frames.
#include "engine/input/InputSystem.h"
#include "fuzz/targets/FuzzScratch.h"
#include "fuzz/targets/FuzzTargets.h"
#include "fuzz/targets/FuzzWorld.h"

namespace fuzz {

int fuzzReplay(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::beginInput();
  const std::string path = FuzzScratch::dir() + "/fuzz_input.rec";
  FuzzScratch::write(path, data, size);
  auto world = makeFuzzWorld();
  if (!world->loadSceneNow("Testcourse")) return 0;
  auto* input = world->system<eng::InputSystem>();
  if (input && input->startReplay(path)) runFuzzFrames(*world);
  return 0;
}

}  // namespace fuzz
