// The shipped sound clips decode through the engine, have the lengths and levels the game
// expects, stay clear of clipping, and loop without a click at the seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPeakLimit = 0.9;     // -0.9 dBFS: the files are made to stay under -1 dBFS
constexpr double kLoopRmsLowDb = -21.0;  // loops and music sit around -20..-16 dBFS
constexpr double kLoopRmsHighDb = -15.0;
constexpr double kSeamSteps = 5.0;     // a seam may look like an unusually big step, no more
constexpr double kSilentEnd = 0.02;    // one-shots begin and finish at (coded) silence

struct ClipCase {
  const char* name;
  double minSeconds;
  double maxSeconds;
};

// Names the case in test listings (and so in ctest) instead of dumping its bytes.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

const ClipCase kLoops[] = {
    {"helicopter", 4.0, 6.0},     {"ambience", 10.0, 20.0},   {"wind_glide", 4.0, 8.0},
    {"wind_dive", 4.0, 8.0},      {"menu_character", 3.0, 6.0}, {"music_1", 32.0, 60.0},
    {"music_2", 32.0, 60.0},      {"music_3", 32.0, 60.0},    {"music_4", 32.0, 60.0},
    {"menu_music", 32.0, 60.0},
};

const ClipCase kOneShots[] = {
    {"checkpoint", 0.2, 1.0}, {"stunt", 0.3, 1.5},        {"level_end", 2.0, 3.0},
    {"hit", 0.1, 1.0},        {"stunt_whoosh", 0.7, 1.3}, {"click", 0.01, 0.15},
    {"level_click", 0.05, 0.3}, {"near_miss", 0.3, 0.6},
};

std::string audioDir() { return std::string(WS_CONTENT_DIR) + "/audio"; }

// Decoded once per test process: several tests look at the same clip, and decoding minutes
// of audio under the sanitizers is the slow part.
std::shared_ptr<eng::AudioClip> decoded(const std::string& name) {
  static std::map<std::string, std::shared_ptr<eng::AudioClip>> clips;
  auto& slot = clips[name];
  if (!slot) slot = eng::AudioClip::load(audioDir() + "/" + name + ".ogg");
  return slot;
}

double rmsOf(const std::vector<double>& v) {
  double sum = 0.0;
  for (double s : v) sum += s * s;
  return v.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(v.size()));
}

double dbOf(double level) { return 20.0 * std::log10(std::max(level, 1e-12)); }

struct Figures {
  double peak = 0.0;
  double rms = 0.0;
  double stepRms = 0.0;  // typical sample-to-sample change
  double bendRms = 0.0;  // typical change of that change (the slope)
  double seamStep = 0.0; // the step from the last sample back to the first
  double seamBend = 0.0; // the larger slope change on either side of the seam
};

Figures measure(const std::vector<float>& x) {
  Figures f;
  const size_t n = x.size();
  if (n < 3) return f;
  std::vector<double> signal(x.begin(), x.end()), steps, bends;
  for (size_t i = 1; i < n; ++i) steps.push_back(signal[i] - signal[i - 1]);
  for (size_t i = 1; i < steps.size(); ++i) bends.push_back(steps[i] - steps[i - 1]);
  for (double s : signal) f.peak = std::max(f.peak, std::abs(s));
  f.rms = rmsOf(signal);
  f.stepRms = rmsOf(steps);
  f.bendRms = rmsOf(bends);
  const double wrap = signal[0] - signal[n - 1];
  f.seamStep = std::abs(wrap);
  f.seamBend = std::max(std::abs(wrap - (signal[n - 1] - signal[n - 2])),
                        std::abs((signal[1] - signal[0]) - wrap));
  return f;
}

// How much of a clip's sound is high frequency: the RMS frequency of a signal is about
// rate / (2 pi) times its step RMS over its RMS.
double rmsFrequency(const eng::AudioClip& clip) {
  Figures f = measure(clip.samples());
  return static_cast<double>(clip.sampleRate()) / (2.0 * std::numbers::pi) * f.stepRms / f.rms;
}

struct Seam {
  bool jumps = false;  // last and first samples further apart than a big ordinary step
  bool kinks = false;  // the slope turns harder there than it does anywhere typical
};

Seam seamOf(const std::vector<float>& samples) {
  Figures f = measure(samples);
  return {f.seamStep > kSeamSteps * f.stepRms, f.seamBend > kSeamSteps * f.bendRms};
}

void expectPlayable(const std::string& name, double minSeconds, double maxSeconds) {
  auto clip = decoded(name);
  ASSERT_NE(clip, nullptr) << name << ".ogg does not decode";
  EXPECT_EQ(clip->channels(), 1) << name;
  EXPECT_GE(clip->sampleRate(), 22050) << name;
  EXPECT_GE(clip->length(), minSeconds) << name;
  EXPECT_LE(clip->length(), maxSeconds) << name;
  Figures f = measure(clip->samples());
  EXPECT_LE(f.peak, kPeakLimit) << name << " is too close to clipping";
  EXPECT_GE(f.peak, 0.2) << name << " is nearly silent";
}

class LoopClipTest : public ::testing::TestWithParam<ClipCase> {};
class OneShotClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(LoopClipTest, DecodesToLengthAndLevel) {
  const ClipCase& c = GetParam();
  expectPlayable(c.name, c.minSeconds, c.maxSeconds);
  auto clip = decoded(c.name);
  ASSERT_NE(clip, nullptr);
  double level = dbOf(measure(clip->samples()).rms);
  EXPECT_GE(level, kLoopRmsLowDb) << c.name << " is too quiet beside the other loops";
  EXPECT_LE(level, kLoopRmsHighDb) << c.name << " is too loud beside the other loops";
}

TEST_P(LoopClipTest, SeamIsNoBiggerThanAnOrdinaryStep) {
  auto clip = decoded(GetParam().name);
  ASSERT_NE(clip, nullptr);
  Seam seam = seamOf(clip->samples());
  EXPECT_FALSE(seam.jumps) << GetParam().name << ": the loop point jumps";
  EXPECT_FALSE(seam.kinks) << GetParam().name << ": the loop point kinks";
}

TEST_P(OneShotClipTest, DecodesShortAndUnclipped) {
  expectPlayable(GetParam().name, GetParam().minSeconds, GetParam().maxSeconds);
}

TEST_P(OneShotClipTest, StartsAndEndsAtSilence) {
  auto clip = decoded(GetParam().name);
  ASSERT_NE(clip, nullptr);
  const auto& s = clip->samples();
  ASSERT_GE(s.size(), 2u);
  EXPECT_LE(std::abs(s.front()), kSilentEnd) << GetParam().name << " starts with a click";
  EXPECT_LE(std::abs(s.back()), kSilentEnd) << GetParam().name << " is cut off at the end";
}

std::string caseName(const ::testing::TestParamInfo<ClipCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Clips, LoopClipTest, ::testing::ValuesIn(kLoops), caseName);
INSTANTIATE_TEST_SUITE_P(Clips, OneShotClipTest, ::testing::ValuesIn(kOneShots), caseName);

// The seam check has teeth: a tone looped over a whole number of cycles passes, a half
// cycle more reverses its slope at the loop point, a quarter more jumps.
TEST(AudioContentTest, SeamCheckFlagsAToneThatDoesNotFitTheLoop) {
  struct Row {
    double cycles;
    bool jumps;
    bool kinks;
  };
  const Row rows[] = {{110.0, false, false}, {110.5, false, true}, {110.25, true, true}};
  const size_t n = 22050;
  for (const Row& r : rows) {
    std::vector<float> tone(n);
    for (size_t i = 0; i < n; ++i)
      tone[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * r.cycles *
                                                  static_cast<double>(i) / static_cast<double>(n)));
    Seam seam = seamOf(tone);
    EXPECT_EQ(seam.jumps, r.jumps) << r.cycles << " cycles";
    EXPECT_EQ(seam.kinks, r.kinks) << r.cycles << " cycles";
  }
}

TEST(AudioContentTest, DiveWindIsLouderAndBrighterThanGlide) {
  auto glide = decoded("wind_glide");
  auto dive = decoded("wind_dive");
  ASSERT_NE(glide, nullptr);
  ASSERT_NE(dive, nullptr);
  EXPECT_GT(measure(dive->samples()).rms, measure(glide->samples()).rms);
  EXPECT_GT(rmsFrequency(*dive), 1.5 * rmsFrequency(*glide));
}

// Every file in content/audio is one the game knows, none is missing, and together they
// stay small enough to ship.
TEST(AudioContentTest, FolderHoldsExactlyTheClipsWithinBudget) {
  std::set<std::string> expected, found;
  for (const auto& c : kLoops) expected.insert(std::string(c.name) + ".ogg");
  for (const auto& c : kOneShots) expected.insert(std::string(c.name) + ".ogg");
  std::uintmax_t bytes = 0;
  for (const auto& entry : fs::directory_iterator(audioDir())) {
    if (entry.path().extension() != ".ogg") continue;
    found.insert(entry.path().filename().string());
    bytes += entry.file_size();
  }
  EXPECT_EQ(found, expected);
  EXPECT_LT(bytes, 3u * 1024u * 1024u);
}

}  // namespace
