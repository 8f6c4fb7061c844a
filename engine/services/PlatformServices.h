#pragma once
// The world's platform activity (web pages, toasts, sharing, exit page) and the messages it
// sends back. The desktop activity is the default; a test or a phone build installs another.
// Messages are queued and delivered by name to the receiver component on a later frame's
// start, never inside the call that caused them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/services/PlatformActivity.h"

namespace eng {

class DesktopPlatformActivity;

class PlatformServices : public WorldSystem {
 public:
  static std::unique_ptr<WorldSystem> create(World& world, const WorldOptions& options);
  explicit PlatformServices(World& world);
  ~PlatformServices() override;

  PlatformActivity& activity() { return *activity_; }
  // The desktop activity, or null once another is installed.
  DesktopPlatformActivity* desktop() const { return desktop_; }
  void install(std::unique_ptr<PlatformActivity> activity);

  // A static call of the activity; a failed one is logged and answers false.
  bool callStatic(const std::string& method, const std::vector<std::string>& args = {});

  // Who gets the activity's messages: the operation of that name, with the text.
  void setReceiver(Component& receiver) { receiver_.reset(&receiver); }
  void sendMessage(const std::string& method, const std::string& text = {});
  std::size_t pendingMessages() const { return messages_.size(); }

  void onFrameStart(World& world) override;
  void onShutdown(World& world) override;

 private:
  struct Message {
    std::string method;
    std::string text;
    long long frame;  // the frame it was sent in: delivered in a later one
  };
  void deliver(const Message& m);

  World& world_;
  std::unique_ptr<DesktopPlatformActivity> ownDesktop_;
  std::unique_ptr<PlatformActivity> installed_;
  PlatformActivity* activity_ = nullptr;
  DesktopPlatformActivity* desktop_ = nullptr;
  Ref<Component> receiver_;
  std::vector<Message> messages_;
};

}  // namespace eng
