// libFuzzer's entry for one target, chosen at build time (WS_FUZZ_TARGET).
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::FuzzTarget* target = [] {
    const fuzz::FuzzTarget* t = fuzz::findFuzzTarget(WS_FUZZ_TARGET);
    if (!t) {
      std::fprintf(stderr, "no fuzz target named '%s'\n", WS_FUZZ_TARGET);
      std::abort();
    }
    return t;
  }();
  return target->run(data, size);
}
