/*
 * Runs command lines through the real option parser and checks that bad values are refused, that
 * plain values arrive unchanged, and that the parsed options decide whether a run gets a throwaway
 * store. The refusals and the store choice are driven by tables, so a new case is a new row. The
 * help text is checked on its own, without parsing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Startup.h"

namespace {

// The outcome of one parse; error has a use only when ok is false.
struct Parsed {
  bool ok;
  app::AppOptions opts;
  std::string error;
};

// Takes the arguments without the program name, which is added here because the parser expects a
// full argv.
Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "wingsuit");
  // The pointers are gathered after the insertion, which may move the strings, and stay valid only
  // while args lives, that is, until the parse is done.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  Parsed p;
  p.ok = app::parseOptions(static_cast<int>(argv.size()), argv.data(), p.opts, p.error);
  return p;
}

// One refused command line. The option at fault has to be args[0], because the test looks for that
// name in the error; why is shown only when the test fails.
struct Refused {
  std::vector<std::string> args;
  const char* why;
};

class CommandLineRefuses : public testing::TestWithParam<Refused> {};

TEST_P(CommandLineRefuses, WithAnErrorNamingTheOption) {
  Parsed p = parse(GetParam().args);
  EXPECT_FALSE(p.ok) << GetParam().why;
  // In the rows with two options this asks for the first one: "--ads-check" with "--level 3" must
  // name --ads-check.
  EXPECT_NE(p.error.find(GetParam().args[0]), std::string::npos) << p.error;
}

// The rows cover text that is no plain decimal ("nan", "1e10", "0x10"), numbers out of range
// ("2000000" seconds, level 0), empty or missing values, a folder where a file is wanted, and
// options that exclude each other.
INSTANTIATE_TEST_SUITE_P(
    BadValues, CommandLineRefuses,
    testing::Values(Refused{{"--seconds", "nan"}, "not a number"}, Refused{{"--seconds", "inf"}, "infinite"},
                    Refused{{"--seconds", "1e10"}, "exponent"}, Refused{{"--seconds", "-1"}, "negative"},
                    Refused{{"--seconds", "2000000"}, "too long"}, Refused{{"--seconds", ".5"}, "no whole part"},
                    Refused{{"--seed", "1e30"}, "exponent"}, Refused{{"--seed", "-3"}, "negative"},
                    Refused{{"--seed", "99999999999999999999999"}, "past 64 bits"},
                    Refused{{"--level", "nan"}, "not a number"}, Refused{{"--level", "0"}, "below 1"},
                    Refused{{"--level", "2.5"}, "not whole"},
                    Refused{{"--autoplay-campaign", "nan"}, "not a number"},
                    Refused{{"--autoplay-campaign", "1e3"}, "exponent"}, Refused{{"--frames", "0x10"}, "hex"},
                    Refused{{"--size", "nanxnan"}, "not numbers"}, Refused{{"--size", "8x8"}, "too small"},
                    Refused{{"--screenshot", ""}, "empty"}, Refused{{"--replay", ""}, "empty"},
                    Refused{{"--scene", ""}, "empty"}, Refused{{"--data-dir", ""}, "empty"},
                    Refused{{"--replay", "/"}, "a folder"}, Refused{{"--level"}, "no value"},
                    Refused{{"--ads-check", "--level", "3"}, "the test page starts from the start scene"},
                    Refused{{"--ads-check", "--scene", "Menu"}, "the same"}));

// The seed is the largest 64-bit unsigned value, 2^64 - 1, so it shows that the parser neither
// narrows it nor passes it through a double, which would round it.
TEST(CommandLine, TakesPlainNumbers) {
  Parsed p = parse({"--seconds", "12.5", "--seed", "18446744073709551615", "--level", "20", "--frames", "600",
                    "--size", "2340x1080"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_DOUBLE_EQ(p.opts.seconds, 12.5);
  EXPECT_EQ(p.opts.seed, 18446744073709551615u);
  EXPECT_EQ(p.opts.level, 20);
  EXPECT_EQ(p.opts.frames, 600);
  EXPECT_EQ(p.opts.width, 2340);
  EXPECT_EQ(p.opts.height, 1080);
}

// A command line that must parse, and whether its run is to use a throwaway store.
struct StoreCase {
  std::vector<std::string> args;
  bool throwaway;
};

class RunStore : public testing::TestWithParam<StoreCase> {};

// The autopilot and screenshots never touch the player's own progress unless a folder is named.
TEST_P(RunStore, IsThrowawayOnlyForUnattendedRunsWithoutADataFolder) {
  Parsed p = parse(GetParam().args);
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(app::usesThrowawayStore(p.opts), GetParam().throwaway);
}

// The last two rows repeat earlier unattended runs with a data folder added, and the answer turns
// from true to false. "--level 3" alone is a normal run and keeps the player's store.
INSTANTIATE_TEST_SUITE_P(
    Modes, RunStore,
    testing::Values(StoreCase{{}, false}, StoreCase{{"--level", "3"}, false},
                    StoreCase{{"--headless", "--autoplay", "--level", "3"}, true},
                    StoreCase{{"--autoplay", "--level", "3"}, true}, StoreCase{{"--autoplay-campaign", "3"}, true},
                    StoreCase{{"--screenshot", "a.png"}, true},
                    StoreCase{{"--autoplay-campaign", "3", "--data-dir", "/tmp/x"}, false},
                    StoreCase{{"--screenshot", "a.png", "--data-dir", "/tmp/x"}, false}));

}  // namespace

// Looks for the words only, not their order or layout, so the help can be rearranged freely.
TEST(CommandLine, HelpListsTheKeysOfALevel) {
  const std::string help = app::usage();
  for (const char* line : {"STEER", "ARROWS / WASD", "BOOST", "CHUTE", "SPACE", "BACK TO SAVE POINT",
                           "LEFT CTRL", "PAUSE"})
    EXPECT_NE(help.find(line), std::string::npos) << line;
}
