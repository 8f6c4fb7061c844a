#include "engine/services/ToastQueue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/OverlayJson.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

constexpr double kTimeSlack = 1e-6;  // seconds: sums of frame times may land just short

// Low on the screen, as phones show them, but above a menu's bottom row of buttons.
nlohmann::json toastFile() {
  using namespace OverlayJson;
  json box = {{"name", "Toast"},
              {"active", false},
              {"components", {rect({0.5, 0}, {0.5, 0}, {0.5, 0}, {0, 250}, {1100, 110}),
                              {{"type", "Image"}, {"color", "#202020e0"}, {"raycastTarget", false}}}},
              {"children", {text("Text", {0.5, 0.5}, {0, 0}, {1060, 100}, 40, "#ffffff")}}};
  return canvasRoot("Toasts", ToastQueue::kSortOrder, {box});
}

}  // namespace

ToastQueue::ToastQueue(World& world) : world_(world) {}

std::optional<std::string> ToastQueue::showing() const { return showing_; }

void ToastQueue::push(const std::string& text) {
  if (showing_ && *showing_ == text) {
    Log::infof("toast: \"", text, "\" dropped: the same toast is showing");
    return;
  }
  if (!showing_) {
    show(text, world_.time().realTime);
    return;
  }
  if (waiting_.size() >= kMaxWaiting) {
    Log::infof("toast: \"", text, "\" dropped: ", kMaxWaiting, " toasts are waiting");
    return;
  }
  waiting_.push_back(text);
  Log::infof("toast: \"", text, "\" waits");
}

void ToastQueue::update() {
  if (!showing_ || world_.time().realTime + kTimeSlack < shownAt_ + kShowSeconds) return;
  // The next one starts where this one ended, so each gets its full time however frames fall.
  double end = shownAt_ + kShowSeconds;
  showing_.reset();
  if (waiting_.empty()) {
    setVisible(false);
    return;
  }
  std::string next = std::move(waiting_.front());
  waiting_.pop_front();
  show(std::move(next), end);
}

void ToastQueue::show(std::string text, double from) {
  showing_ = std::move(text);
  shownAt_ = from;
  Log::infof("toast: \"", *showing_, "\"");
  if (!panel_) panel_.reset(world_.instantiateJson(toastFile(), "toasts"));
  Transform* label = panel_ ? panel_->transform().find("Toast/Text") : nullptr;
  if (auto* t = label ? label->gameObject().getComponent<Text>() : nullptr) t->text = *showing_;
  setVisible(true);
}

void ToastQueue::setVisible(bool on) {
  Transform* box = panel_ ? panel_->transform().find("Toast") : nullptr;
  if (box) box->gameObject().setActive(on);
}

}  // namespace eng
