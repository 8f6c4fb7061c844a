/*
 * Turns the command line into an AppOptions and works out the data folder and log file from it.
 * parseOptions walks the arguments once: value options pull their text through takeValue, which
 * moves the shared index, and numbers and sizes are then checked as a whole before their field is
 * written. The first refusal ends the parse with a message in the error string, and what was
 * accepted before it stays in the result. Logging is set up after parsing, because its folder and
 * its stdout switch are both options.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"
#include "game/flight/FlightKeys.h"

namespace app {
namespace {

// Leaves i on the value, so the caller's loop goes on with the argument after it. The next
// argument is taken whatever it looks like: "--scene --autoplay" names a scene "--autoplay".
bool takeValue(int& i, int argc, char** argv, std::string& value, std::string& error) {
  if (i + 1 >= argc) {
    error = std::string(argv[i]) + " needs a value";
    return false;
  }
  value = argv[++i];
  if (value.empty()) {
    // i has already moved on to the value, so the option's name is one back.
    error = std::string(argv[i - 1]) + " needs a value, not an empty one";
    return false;
  }
  return true;
}

// The empty test is needed because all_of is true for an empty range.
bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits only: no sign, no exponent, no fraction, within [lo, hi].
bool toWhole(std::string_view s, std::uint64_t lo, std::uint64_t hi, std::uint64_t& out) {
  if (!allDigits(s)) return false;
  std::uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // 18446744073709551615 still fits in 64 bits; one more makes from_chars report out of range. On
  // a refusal the output keeps its old value.
  if (ec != std::errc() || end != s.data() + s.size()) return false;  // too many digits
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// lo and hi must not be negative: the cast would turn -1 into a huge unsigned bound. Since hi is
// an int, an accepted value fits the cast back.
bool toWholeInt(std::string_view s, int lo, int hi, int& out) {
  std::uint64_t v = 0;
  if (!toWhole(s, static_cast<std::uint64_t>(lo), static_cast<std::uint64_t>(hi), v)) return false;
  out = static_cast<int>(v);
  return true;
}

// A plain decimal ("12", "0.5"), never "nan", "inf" or an exponent, within [lo, hi].
bool toDecimal(std::string_view s, double lo, double hi, double& out) {
  // Without a point, substr(0, npos) is the whole text and the fraction stands in as "0". Both
  // sides need digits, so ".5" and "5." are refused, and so is "1.2.3", whose fraction would be
  // "2.3".
  auto dot = s.find('.');
  std::string_view whole = s.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view("0") : s.substr(dot + 1);
  if (!allDigits(whole) || !allDigits(frac)) return false;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// "1280x720": both between 16 and 16384 pixels.
bool parseSize(std::string_view s, int& width, int& height) {
  auto x = s.find('x');
  if (x == std::string_view::npos) return false;
  // Parsed into locals first, so a good width with a bad height changes neither output.
  // "1280x720x2" fails because its height text is "720x2".
  int w = 0, h = 0;
  if (!toWholeInt(s.substr(0, x), 16, 16384, w) || !toWholeInt(s.substr(x + 1), 16, 16384, h)) return false;
  width = w;
  height = h;
  return true;
}

// The error_code overload does not throw; a path that is missing or cannot be examined counts as
// no folder.
bool isFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

// Whole-number options: where each goes and the range it accepts.
struct WholeOption {
  const char* name;
  // A pointer to member lets a single branch of parseOptions write whichever field the row names.
  int AppOptions::*field;
  int lo, hi;
  // Completes the refusal message: "--level takes a level number of at least 1 (at most 1000000),
  // not '0'".
  const char* what;
};

// The lower bound of 1 keeps 0 free to mean "not given" for the level and the campaign.
constexpr WholeOption kWholeOptions[] = {
    {"--level", &AppOptions::level, 1, 1000000, "a level number of at least 1"},
    {"--autoplay-campaign", &AppOptions::campaign, 1, 10000, "a number of levels of at least 1"},
    {"--frames", &AppOptions::frames, 1, 1000000, "a whole number of frames of at least 1"},
};

// The refusal text in parseOptions spells this limit out, so the two change together.
constexpr double kMaxSeconds = 1e6;  // about eleven days of virtual time

const WholeOption* findWholeOption(std::string_view name) {
  for (const WholeOption& w : kWholeOptions)
    if (name == w.name) return &w;
  return nullptr;
}

}  // namespace

// Keys line up 24 characters after the start of the action: a 5-letter action gets 19 spaces.
// Capping the length at 22 leaves at least two spaces after a longer one and keeps the unsigned
// subtraction from wrapping.
static std::string controls() {
  std::string lines = "keys in a level (desktop):\n";
  for (const game::FlightKeys::Hint& h : game::FlightKeys::hints())
    lines += std::string("  ") + h.action + std::string(24 - std::min<size_t>(22, std::strlen(h.action)), ' ') +
             h.keys + "\n";
  return lines + "  the mouse or a finger steers with the on-screen stick and presses the buttons\n";
}

std::string usage() {
  return "usage: wingsuit [--headless] [--seconds S] [--seed K] [--scene NAME]\n"
         "                [--level N] [--autoplay] [--autoplay-campaign K] [--data-dir DIR]\n"
         "                [--content DIR] [--log-stdout]\n"
         "                [--record FILE] [--replay FILE]\n"
         "                [--screenshot FILE] [--frames N] [--size WxH] [--fullscreen]\n"
         "                [--ads-check] [--push-url URL]\n" +
         controls();
}

// Names match exactly, so "--seed=5" is an unknown option, and a repeated option keeps its last
// value. --help does not stop the loop: a bad argument after it is still an error.
bool parseOptions(int argc, char** argv, AppOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i], v;
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--log-stdout") {
      out.logStdout = true;
    } else if (a == "--seconds") {
      if (!takeValue(i, argc, argv, v, error)) return false;
      double seconds = 0;
      if (!toDecimal(v, 0, kMaxSeconds, seconds)) {
        error = "--seconds takes a plain decimal number of seconds from 0 to 1000000, not '" + v + "'";
        return false;
      }
      // The plain headless run and the direct level run have different defaults, 5 and 600; this
      // one option replaces both.
      out.seconds = out.levelSeconds = seconds;
    } else if (a == "--seed") {
      if (!takeValue(i, argc, argv, v, error)) return false;
      if (!toWhole(v, 0, std::numeric_limits<std::uint64_t>::max(), out.seed)) {
        error = "--seed takes a whole number, not '" + v + "'";
        return false;
      }
    } else if (const WholeOption* w = findWholeOption(a)) {
      if (!takeValue(i, argc, argv, v, error)) return false;
      if (!toWholeInt(v, w->lo, w->hi, out.*(w->field))) {
        error = a + " takes " + w->what + " (at most " + std::to_string(w->hi) + "), not '" + v + "'";
        return false;
      }
    } else if (a == "--scene") {
      if (!takeValue(i, argc, argv, out.scene, error)) return false;
    } else if (a == "--data-dir") {
      if (!takeValue(i, argc, argv, out.dataDir, error)) return false;
    } else if (a == "--content") {
      if (!takeValue(i, argc, argv, out.contentDir, error)) return false;
    } else if (a == "--record") {
      if (!takeValue(i, argc, argv, out.recordFile, error)) return false;
    } else if (a == "--replay") {
      if (!takeValue(i, argc, argv, out.replayFile, error)) return false;
      // Only a folder is refused here; a missing file passes and is left for startInputCapture to
      // report.
      if (isFolder(out.replayFile)) {
        error = "--replay takes a recording file, not the folder '" + out.replayFile + "'";
        return false;
      }
    } else if (a == "--screenshot") {
      if (!takeValue(i, argc, argv, out.screenshotFile, error)) return false;
    } else if (a == "--size") {
      if (!takeValue(i, argc, argv, v, error)) return false;
      if (!parseSize(v, out.width, out.height)) {
        error = "--size takes WIDTHxHEIGHT (for example 1280x720), not '" + v + "'";
        return false;
      }
    } else if (a == "--fullscreen") {
      out.fullscreen = true;
    } else if (a == "--ads-check") {
      out.adsCheck = true;
    } else if (a == "--push-url") {
      if (!takeValue(i, argc, argv, out.pushUrl, error)) return false;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  // Checked after the loop so that the order of the options does not matter.
  if (out.adsCheck && (!out.scene.empty() || out.level > 0 || out.campaign > 0)) {
    error = "--ads-check starts from the start scene: it takes no --scene, --level or --autoplay-campaign";
    return false;
  }
  return true;
}

// Looks at the environment only, and a variable set to nothing counts as unset. A chosen SDL video
// driver counts as a display too.
bool hasDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// --data-dir is used exactly as given, with nothing appended. Otherwise an empty XDG_DATA_HOME
// counts as unset, and HOME=/root gives /root/.local/share/wingsuit/wingsuit.
std::string userDataDir(const AppOptions& opts) {
  if (!opts.dataDir.empty()) return opts.dataDir;
  // The desktop equivalent of the phone's app data folder (what SDL's pref path gives).
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string base = xdg && *xdg ? xdg : std::string(home ? home : ".") + "/.local/share";
  return base + "/wingsuit/wingsuit";
}

void setUpLogging(const AppOptions& opts) {
  eng::Log::setStdout(opts.logStdout);
  std::string dir = userDataDir(opts);
  std::error_code ec;
  // The error code is not looked at: if the folder could not be made, opening the log in it fails
  // and is reported below.
  std::filesystem::create_directories(dir, ec);
  if (!eng::Log::openFile(dir + "/wingsuit.log"))
    eng::Log::errorf("cannot open the log file in ", dir);
}

}  // namespace app
