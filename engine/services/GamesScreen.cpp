#include "engine/services/GamesScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace eng {

GamesScreen::GamesScreen(World& world, std::string label) : world_(world), label_(std::move(label)) {}

// The world may be going when this goes: hide() (or the service's shutdown) gives the keys back.
GamesScreen::~GamesScreen() = default;

void GamesScreen::show(const nlohmann::json& file) {
  hide();
  root_.reset(world_.instantiateJson(file, label_));
  showing_ = true;  // shown and answered even when it cannot be drawn
  // Between frames the count already names the next frame.
  shownFrame_ = world_.inFrame() ? world_.time().frameCount : world_.time().frameCount - 1;
  holdKeys(true);
}

void GamesScreen::hide() {
  if (GameObject* r = root_.get()) world_.destroy(*r);
  root_.reset();
  if (showing_) holdKeys(false);
  showing_ = false;
}

void GamesScreen::forget() {
  root_.reset();
  if (showing_) holdKeys(false);
  showing_ = false;
}

void GamesScreen::update() {
  if (!showing_) return;
  auto* input = world_.system<InputSystem>();
  if (input && input->takeBackPress()) back();
}

void GamesScreen::holdKeys(bool held) {
  if (auto* input = world_.system<InputSystem>()) input->holdPageKeys(this, held);
}

void GamesScreen::onPress(const std::string& path, std::function<void()> fn) {
  Transform* t = root_ ? root_->transform().find(path) : nullptr;
  if (auto* b = t ? t->gameObject().getComponent<Button>() : nullptr)
    b->onClick.subscribe(*root_, std::move(fn));
}

void GamesScreen::setText(const std::string& path, const std::string& text) {
  Transform* t = root_ ? root_->transform().find(path) : nullptr;
  if (auto* label = t ? t->gameObject().getComponent<Text>() : nullptr) label->text = text;
}

}  // namespace eng
