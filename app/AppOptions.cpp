#include "app/AppOptions.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace app {
namespace {

bool takeValue(int& i, int argc, char** argv, std::string& value, std::string& error) {
  if (i + 1 >= argc) {
    error = std::string(argv[i]) + " needs a value";
    return false;
  }
  value = argv[++i];
  return true;
}

bool toNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && !s.empty();
}

// "1280x720": both between 16 and 16384 pixels.
bool parseSize(const std::string& s, int& width, int& height) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  double w = 0, h = 0;
  if (!toNumber(s.substr(0, x), w) || !toNumber(s.substr(x + 1), h)) return false;
  if (w < 16 || h < 16 || w > 16384 || h > 16384 || w != static_cast<int>(w) || h != static_cast<int>(h))
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

std::string usage() {
  return "usage: wingsuit [--headless] [--seconds S] [--seed K] [--scene NAME]\n"
         "                [--level N] [--autoplay] [--autoplay-campaign K] [--data-dir DIR]\n"
         "                [--content DIR] [--log-stdout]\n"
         "                [--record FILE] [--replay FILE]\n"
         "                [--screenshot FILE] [--frames N] [--size WxH] [--fullscreen]\n";
}

bool parseOptions(int argc, char** argv, AppOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i], v;
    double num = 0;
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--log-stdout") {
      out.logStdout = true;
    } else if (a == "--seconds" || a == "--seed") {
      if (!takeValue(i, argc, argv, v, error)) return false;
      if (!toNumber(v, num) || num < 0) {
        error = a + " takes a number, not '" + v + "'";
        return false;
      }
      if (a == "--seconds") out.seconds = out.levelSeconds = num;
      else out.seed = static_cast<std::uint64_t>(num);
    } else if (a == "--level") {
      if (!takeValue(i, argc, argv, v, error)) return false;
      if (!toNumber(v, num) || num < 1 || num > 1e6 || num != static_cast<int>(num)) {
        error = "--level takes a level number of at least 1, not '" + v + "'";
        return false;
      }
      out.level = static_cast<int>(num);
    } else if (a == "--autoplay-campaign") {
      if (!takeValue(i, argc, argv, v, error)) return false;
      if (!toNumber(v, num) || num < 1 || num > 1e4 || num != static_cast<int>(num)) {
        error = "--autoplay-campaign takes a number of levels of at least 1, not '" + v + "'";
        return false;
      }
      out.campaign = static_cast<int>(num);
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
    } else if (a == "--screenshot") {
      if (!takeValue(i, argc, argv, out.screenshotFile, error)) return false;
    } else if (a == "--frames") {
      if (!takeValue(i, argc, argv, v, error)) return false;
      if (!toNumber(v, num) || num < 1 || num > 1e6 || num != static_cast<int>(num)) {
        error = "--frames takes a whole number of at least 1, not '" + v + "'";
        return false;
      }
      out.frames = static_cast<int>(num);
    } else if (a == "--size") {
      if (!takeValue(i, argc, argv, v, error)) return false;
      if (!parseSize(v, out.width, out.height)) {
        error = "--size takes WIDTHxHEIGHT (for example 1280x720), not '" + v + "'";
        return false;
      }
    } else if (a == "--fullscreen") {
      out.fullscreen = true;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  return true;
}

bool hasDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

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
  std::filesystem::create_directories(dir, ec);
  if (!eng::Log::openFile(dir + "/wingsuit.log"))
    eng::Log::errorf("cannot open the log file in ", dir);
}

}  // namespace app
