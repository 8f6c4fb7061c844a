/*
 * Shows one link on an overlay and lets the player copy it, pass it to the web sharer or close the
 * panel. open checks the link, takes the page keys and builds the panel from JSON, then the
 * buttons are found by their paths and wired to the press methods. showing_ guards the presses,
 * and close gives the keys back and destroys the panel.
 */
#include "engine/services/SharePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Device.h"
#include "engine/device/LinkPolicy.h"
#include "engine/input/InputSystem.h"
#include "engine/services/OverlayJson.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// The child names serve as lookup paths in buildPanel and pressCopy, so a renamed child has to be
// renamed there too; a path that finds nothing is skipped silently.
nlohmann::json panelFile() {
  using namespace OverlayJson;
  // The copy and share buttons sit 540 apart and are 480 wide, which leaves a gap of 60 between
  // them.
  json card = {{"name", "Card"},
               {"components", {rect({0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}, {0, 0}, {1200, 640}),
                               {{"type", "Image"}, {"color", "#1d2b3a"}}}},
               {"children",
                {text("Title", {0.5, 1}, {0, -80}, {1000, 90}, 64, "#ffd24a", "SHARE"),
                 text("Link", {0.5, 0.5}, {0, 90}, {1080, 150}, 34, "#e8f1fa"),
                 button("Copy button", {0.5, 0}, {-270, 130}, {480, 130}, "#2f80ed", "COPY LINK", 44),
                 button("Share button", {0.5, 0}, {270, 130}, {480, 130}, "#3b5998", "SHARE ON FACEBOOK", 40),
                 button("Close button", {1, 1}, {-50, -50}, {110, 110}, "#c0392b", "X", 60)}}};
  return canvasRoot("Share panel", SharePanel::kSortOrder, {fill("Backdrop", "#000000b8"), card});
}

}  // namespace

SharePanel::SharePanel(World& world) : world_(world) {}

bool SharePanel::open(const std::string& link) {
  if (showing_) return false;
  // Checked before any state changes, so a refused link leaves link_ and the key hold as they
  // were.
  LinkVerdict verdict = LinkPolicy::check(link);
  if (!verdict.allowed) {
    Log::errorf("share: refused to share ", verdict.reason);
    return false;
  }
  link_ = link;
  showing_ = true;
  holdKeys(true);
  buildPanel();
  Log::info("share: the share panel shows");
  return true;
}

void SharePanel::buildPanel() {
  panel_.reset(world_.instantiateJson(panelFile(), "share panel"));
  GameObject* panel = panel_.get();
  // The state still counts as showing without a panel object, so the back key can close it and
  // release the keys.
  if (!panel) return;
  auto wire = [&](const char* child, void (SharePanel::*press)()) {
    Transform* t = panel->transform().find(std::string("Card/") + child);
    if (auto* b = t ? t->gameObject().getComponent<Button>() : nullptr)
      b->onClick.subscribe(*panel, [this, press] { (this->*press)(); });
  };
  wire("Copy button", &SharePanel::pressCopy);
  wire("Share button", &SharePanel::pressShare);
  wire("Close button", &SharePanel::pressClose);
  if (Transform* t = panel->transform().find("Card/Link"))
    if (auto* label = t->gameObject().getComponent<Text>()) label->text = link_;
}

// Encoding keeps the link whole as one query value: a bare "&" inside it would end the sharer's
// "u" parameter early.
std::string SharePanel::sharerLink() const { return kSharerPrefix + LinkPolicy::encodeComponent(link_); }

void SharePanel::pressCopy() {
  if (!showing_) return;
  Clipboard::setText(link_);
  Log::info("share: the link was copied");
  Transform* t = panel_ ? panel_->transform().find("Card/Copy button/Caption") : nullptr;
  // The new caption stays until the panel closes, since each open builds a fresh panel.
  if (auto* caption = t ? t->gameObject().getComponent<Text>() : nullptr) caption->text = kCopiedCaption;
}

void SharePanel::pressShare() {
  if (!showing_) return;
  Device::openURL(sharerLink());
  close();
}

void SharePanel::close() {
  if (!showing_) return;
  showing_ = false;
  holdKeys(false);
  if (GameObject* p = panel_.get()) world_.destroy(*p);
  panel_.reset();
  Log::info("share: the share panel closed");
}

void SharePanel::update() {
  auto* input = world_.system<InputSystem>();
  // The back press is taken only while the panel shows; otherwise it is left for other readers.
  if (showing_ && input && input->takeBackPress()) close();
}

void SharePanel::holdKeys(bool on) {
  if (auto* input = world_.system<InputSystem>()) input->holdPageKeys(this, on);
}

// Unlike close, this drops the reference without asking the world to destroy the object.
void SharePanel::shutdown() {
  showing_ = false;
  holdKeys(false);
  panel_.reset();
}

}  // namespace eng
