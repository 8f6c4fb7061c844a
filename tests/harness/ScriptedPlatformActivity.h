#pragma once
// A platform activity for tests: records every static call, keeps its views "open" (it never
// answers by itself) and lets the test send the activity's messages, which the world delivers
// on a later frame as the real bridge does.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/PlatformActivity.h"
#include "engine/services/PlatformServices.h"

namespace testing_support {

class ScriptedPlatformActivity : public eng::PlatformActivity {
 public:
  struct Call {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const Call&) const = default;
  };

  // Installs one in the world's platform services; the world owns it.
  static ScriptedPlatformActivity& installIn(eng::World& world);
  explicit ScriptedPlatformActivity(eng::PlatformServices& services) : services_(services) {}

  bool callStatic(const std::string& method, const std::vector<std::string>& args) override;
  bool offersExitPage() const override { return exitPage; }

  // The activity's messages ("OpenLink", "ExitApp", "unityhideWebView").
  void send(const std::string& method, const std::string& text = {}) { services_.sendMessage(method, text); }
  std::vector<std::string> methods() const;  // the calls' names, in order

  bool exitPage = true;  // a phone's activity shows the exit page
  std::vector<Call> calls;

 private:
  eng::PlatformServices& services_;
};

}  // namespace testing_support
