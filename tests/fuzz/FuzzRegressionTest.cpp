// Every input that once made a reader crash, hang or run away with memory is kept under
// fuzz/regressions/TARGET/ and replayed here through the entry point the fuzzer drives, under
// the sanitizers of the test build: a fault coming back fails (or aborts) that target's case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

fs::path regressionsDir() { return fs::path(WS_FUZZ_DIR) / "regressions"; }

std::vector<fs::path> keptInputs(const std::string& target) {
  std::vector<fs::path> files;
  const fs::path dir = regressionsDir() / target;
  if (fs::is_directory(dir))
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
      if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::uint8_t> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> targetNames() {
  std::vector<std::string> names;
  for (const fuzz::FuzzTarget& t : fuzz::fuzzTargets()) names.emplace_back(t.name);
  return names;
}

class FuzzRegressionTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzRegressionTest, EveryKeptInputRunsCleanly) {
  const fuzz::FuzzTarget* target = fuzz::findFuzzTarget(GetParam());
  ASSERT_NE(target, nullptr);
  for (const fs::path& file : keptInputs(GetParam())) {
    // A sanitizer report ends the process: this line says which input it was.
    std::fprintf(stderr, "replaying %s\n", file.c_str());
    std::vector<std::uint8_t> bytes = bytesOf(file);
    EXPECT_EQ(target->run(bytes.data(), bytes.size()), 0) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest, ::testing::ValuesIn(targetNames()),
                         [](const auto& info) { return info.param; });

TEST(FuzzRegressionFolders, EachNamesAFuzzTarget) {
  for (const fs::directory_entry& e : fs::directory_iterator(regressionsDir()))
    if (e.is_directory())
      EXPECT_NE(fuzz::findFuzzTarget(e.path().filename().string()), nullptr)
          << e.path() << " is kept for no target, so nothing replays it";
}

}  // namespace
