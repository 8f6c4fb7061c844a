// Test entry point: the console stays quiet; tests that care about log lines capture them.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
  eng::Log::setStderr(false);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
