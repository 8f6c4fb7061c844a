#pragma once
// Command-line options of the executable.
#include <cstdint>
#include <string>

namespace app {

struct AppOptions {
  bool help = false;
  bool headless = false;
  bool logStdout = false;
  std::uint64_t seed = 1;
  double seconds = 5;          // headless run length on the virtual clock
  double frameDt = 1.0 / 60;   // virtual clock step
  std::string scene;           // start here instead of build position 0
  std::string dataDir;         // user data folder override (store, log)
  std::string contentDir;      // content folder override
  std::string recordFile;      // --record: every input event with its frame number
  std::string replayFile;      // --replay: input from a recording instead of the devices
  std::string screenshotFile;  // --screenshot: draw `frames` frames, write this PNG, quit
  int frames = 1;              // --frames: how many frames before the screenshot
  int width = 1280;            // --size WxH: the window's size (drawable size for screenshots)
  int height = 720;
  bool fullscreen = false;     // --fullscreen
  int level = 0;               // --level N: play "Level" N "_1" directly (0: the start scene)
  bool autoplay = false;       // --autoplay: the autopilot flies the --level run
  int campaign = 0;            // --autoplay-campaign K: play K levels from the start scene
  double levelSeconds = 600;   // a direct level run ends after this much unscaled time
  bool adsCheck = false;       // --ads-check: the start scene, then the ad networks' test page
  std::string pushUrl;         // --push-url: the push service's REST endpoint (else WS_PUSH_URL)
};

bool parseOptions(int argc, char** argv, AppOptions& out, std::string& error);
std::string usage();
bool hasDisplay();
void setUpLogging(const AppOptions& opts);
std::string userDataDir(const AppOptions& opts);

}  // namespace app
