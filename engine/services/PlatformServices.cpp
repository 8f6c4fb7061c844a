/*
 * Sends the game's calls to the current platform activity and queues what it sends back. Calls go
 * out at once through activity_, which points at the desktop activity until install() replaces it.
 * Messages come in through sendMessage() and wait in messages_ until onFrameStart() of a later
 * frame hands them to the receiver by name.
 */
#include "engine/services/PlatformServices.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/DesktopPlatformActivity.h"

namespace eng {

std::unique_ptr<WorldSystem> PlatformServices::create(World& world, const WorldOptions&) {
  return std::make_unique<PlatformServices>(world);
}

PlatformServices::PlatformServices(World& world)
    : world_(world),
      ownDesktop_(std::make_unique<DesktopPlatformActivity>(world, *this)),
      activity_(ownDesktop_.get()),
      desktop_(ownDesktop_.get()) {}

PlatformServices::~PlatformServices() = default;

void PlatformServices::install(std::unique_ptr<PlatformActivity> activity) {
  if (!activity) return;
  installed_ = std::move(activity);
  activity_ = installed_.get();
  // ownDesktop_ itself stays alive after the replacement; only desktop() stops offering it.
  desktop_ = nullptr;
}

bool PlatformServices::callStatic(const std::string& method, const std::vector<std::string>& args) {
  Log::infof("platform: ", method);  // the name only: arguments may be long or private
  if (activity_->callStatic(method, args)) return true;
  Log::errorf("platform: the call \"", method, "\" failed");
  return false;
}

// A message sent inside frame 8 is stamped 8 and goes out at the start of frame 9. Sent between
// frames, when the count already says 8, it is stamped 7 and goes out as frame 8 starts.
void PlatformServices::sendMessage(const std::string& method, const std::string& text) {
  // Between frames the count already names the next frame; the message belongs to the last.
  long long frame = world_.time().frameCount - (world_.inFrame() ? 0 : 1);
  messages_.push_back({method, text, frame});
}

void PlatformServices::onFrameStart(World&) {
  long long now = world_.time().frameCount;
  std::vector<Message> due;
  std::vector<Message> later;
  // Due messages leave the queue before delivery, so a receiver that causes another sendMessage()
  // does not change the list being walked. Both halves keep sending order.
  for (Message& m : messages_) (m.frame < now ? due : later).push_back(std::move(m));
  messages_ = std::move(later);
  for (const Message& m : due) deliver(m);
  activity_->update();
}

void PlatformServices::deliver(const Message& m) {
  Component* receiver = receiver_.get();
  if (!receiver) {
    Log::infof("platform: \"", m.method, "\" has no receiver");
    return;
  }
  receiver->call(m.method, OpArg{m.text});
}

void PlatformServices::onShutdown(World&) {
  messages_.clear();
  activity_->shutdown();
  // A replaced desktop activity is still owned and needs its own shutdown; the comparison keeps it
  // from being shut down twice.
  if (ownDesktop_ && activity_ != ownDesktop_.get()) ownDesktop_->shutdown();
}

WS_REGISTER_SYSTEM(PlatformServices, 35)

}  // namespace eng
