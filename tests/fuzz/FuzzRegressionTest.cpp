// Every input that once made a reader crash, hang or run away with memory is kept under
// fuzz/regressions/TARGET/ and replayed here through the entry point the fuzzer drives, under
// the sanitizers of the test build: a fault coming back fails (or aborts) that target's case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <map>
#include <vector>

#include "engine/input/InputSystem.h"
#include "fuzz/targets/FuzzScratch.h"
#include "fuzz/targets/FuzzTargets.h"
#include "fuzz/targets/FuzzWorld.h"
#include "fuzz/targets/ReplayCourse.h"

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

// The targets write their inputs into a mirror of the content folder whose files link to the
// game's own: no input may ever land in a checked-in file.
std::map<std::string, std::vector<std::uint8_t>> contentFiles() {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(WS_CONTENT_DIR))
    if (e.is_regular_file()) files[e.path().string()] = bytesOf(e.path());
  return files;
}

TEST(FuzzScratchContent, NoTargetWritesIntoTheGamesOwnFiles) {
  const auto before = contentFiles();
  ASSERT_FALSE(before.empty());
  const std::string junk = "{\"layers\": {\"Flyer\": 1}} not json";
  for (const fuzz::FuzzTarget& t : fuzz::fuzzTargets())
    t.run(reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size());
  std::vector<std::string> changed;
  for (const auto& [path, bytes] : contentFiles()) {
    auto it = before.find(path);
    if (it == before.end() || it->second != bytes) changed.push_back(path);
  }
  EXPECT_TRUE(changed.empty()) << "written into by a fuzz target: " << ::testing::PrintToString(changed);
}

TEST(FuzzRegressionFolders, EachNamesAFuzzTarget) {
  for (const fs::directory_entry& e : fs::directory_iterator(regressionsDir())) {
    if (!e.is_directory()) continue;
    EXPECT_NE(fuzz::findFuzzTarget(e.path().filename().string()), nullptr)
        << e.path() << " is kept for no target, so nothing replays it";
  }
}

// The replay target's course must keep loading, and keep handing the flyer its controls within
// the frames a replay runs, or the fuzzer would replay recordings into nothing.
struct ReplayedFlight {
  bool controlsShown = false;
  float heading = 0;  // degrees about the vertical
};

ReplayedFlight replayIntoTheCourse(const std::string& recording) {
  fuzz::FuzzScratch::beginInput(fuzz::FuzzScratch::Caches::Keep);
  const std::string path = fuzz::FuzzScratch::dir() + "/course_check.rec";
  fuzz::FuzzScratch::write(path, recording);
  auto world = fuzz::loadReplayCourse();
  EXPECT_NE(world, nullptr) << "regenerate fuzz/scenes with tools/levelgen/levelgen.py";
  if (!world) return {};
  EXPECT_TRUE(world->system<eng::InputSystem>()->startReplay(path));
  fuzz::runFuzzFrames(*world, fuzz::kReplayFrames, fuzz::kReplayFrameDt);
  ReplayedFlight flight;
  if (eng::GameObject* controls = world->findByPath("HUD/Controls"))
    flight.controlsShown = controls->activeInHierarchy();
  if (eng::GameObject* flyer = world->findWithTag("Player"))
    flight.heading = flyer->transform().eulerAngles().y;
  return flight;
}

TEST(FuzzReplayCourse, ARecordingSteersTheFlyerOnceItsControlsShow) {
  const ReplayedFlight idle = replayIntoTheCourse("# frame kind ...\n");
  const ReplayedFlight steered = replayIntoTheCourse("50 axis Horizontal 1\n");
  EXPECT_TRUE(idle.controlsShown);
  EXPECT_TRUE(steered.controlsShown);
  const float turn = std::fmod(std::abs(steered.heading - idle.heading), 360.0f);
  EXPECT_GT(std::min(turn, 360 - turn), 1.0f) << "idle " << idle.heading << ", steered " << steered.heading;
}

}  // namespace
