#pragma once
// A test component that writes every hook it receives into a shared journal, as "name:hook".
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace testing_support {

std::vector<std::string>& journal();

class Probe : public eng::Component {
  WS_COMPONENT(Probe)
 public:
  std::string label = "probe";
  int pings = 0;
  int intArg = 0;
  float rearmDelay = -1;  // seconds; >= 0 makes Ping schedule itself again
  eng::Ref<eng::GameObject> other;
  std::vector<eng::Ref<eng::GameObject>> others;
  std::vector<float> numbers;

  void Ping();
  void PingWith(int value);
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void note(const std::string& what) { journal().push_back(label + ":" + what); }
};

}  // namespace testing_support
