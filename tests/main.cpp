// Test entry point: the console stays quiet; tests that care about log lines capture them.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

// Under AddressSanitizer no test asks for a gigabyte at once: a reader that sizes a buffer from
// a number in a bad file fails here as it does under the fuzzer, instead of paging through it.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=1024"; }

int main(int argc, char** argv) {
  eng::Log::setStderr(false);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
