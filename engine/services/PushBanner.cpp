/*
 * Holds a queue of notifications and shows the front one in a panel that exists only while the
 * queue has entries. Every change to entries_ ends in refresh(), which builds the panel, rewrites
 * its two labels or takes it down. The panel's buttons lead back to pressBanner() and
 * pressClose(), which drop the front entry first and then tell the owner its id.
 */
#include "engine/services/PushBanner.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/OverlayJson.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

using nlohmann::json;
using OverlayJson::rect;

// The line's height follows its font: size 40 gives a box 60 high, size 38 one of 57.
json textLine(const char* name, json pos, int fontSize, const char* color, const char* style) {
  return {{"name", name},
          {"components", {rect({0, 0.5}, {1, 0.5}, {0, 0.5}, pos, {-300, fontSize * 1.5}),
                          {{"type", "Text"}, {"text", ""}, {"fontSize", fontSize}, {"color", color},
                           {"alignment", "MiddleLeft"}, {"fontStyle", style}, {"raycastTarget", false}}}}};
}

// The object names are also the paths that refresh() and build() look up, such as "Banner/Close
// button". Those lookups pass over a missing object without a word, so a renamed one leaves a
// blank label or a dead button.
json bannerFile() {
  json close = OverlayJson::button("Close button", {1, 0.5}, {-80, 0}, {110, 110}, "#5d6d7e", "X", 56);
  json card = {{"name", "Banner"},
               {"components", {rect({0.5, 1}, {0.5, 1}, {0.5, 1}, {0, -24}, {1400, 200}),
                               {{"type", "Image"}, {"color", "#f4f6f8f2"}},
                               {{"type", "Button"}}}},
               {"children", {textLine("Title", {40, 40}, 40, "#1b2631", "Bold"),
                             textLine("Text", {40, -35}, 38, "#34495e", "Normal"), close}}};
  return OverlayJson::canvasRoot("Notification banner", PushBanner::kSortOrder, {card});
}

}  // namespace

PushBanner::PushBanner(World& world, Action onTap, Action onClose)
    : world_(world), onTap_(std::move(onTap)), onClose_(std::move(onClose)) {}

PushBanner::~PushBanner() = default;

void PushBanner::add(Entry entry) {
  // A repeated id is dropped: the entry already queued keeps its text and its place.
  if (std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == entry.id; })) return;
  entries_.push_back(std::move(entry));
  refresh();
}

void PushBanner::remove(std::int64_t id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  refresh();
}

void PushBanner::clear() {
  entries_.clear();
  refresh();
}

void PushBanner::pressBanner() {
  if (entries_.empty()) return;
  std::int64_t id = entries_.front().id;
  // The id is copied first because remove() erases the entry. The callback comes last, when the
  // queue is already settled: with 5 and 6 waiting, a tap puts 6 on the banner and then reports 5,
  // and the callback may itself add or remove entries.
  remove(id);
  if (onTap_) onTap_(id);
}

void PushBanner::pressClose() {
  if (entries_.empty()) return;
  std::int64_t id = entries_.front().id;
  remove(id);
  if (onClose_) onClose_(id);
}

void PushBanner::refresh() {
  if (entries_.empty()) return takeDown();
  if (!panel_) build();
  GameObject* panel = panel_.get();
  // When the panel could not be created the entries stay queued, and the next refresh() tries to
  // build it again.
  if (!panel) return;
  auto setText = [&](const char* path, const std::string& text) {
    Transform* t = panel->transform().find(path);
    if (auto* label = t ? t->gameObject().getComponent<Text>() : nullptr) label->text = text;
  };
  setText("Banner/Title", entries_.front().title);
  setText("Banner/Text", entries_.front().text);
}

void PushBanner::build() {
  GameObject* panel = world_.instantiateJson(bannerFile(), "notification banner");
  panel_.reset(panel);
  if (!panel) return;
  auto wire = [&](const char* path, void (PushBanner::*press)()) {
    Transform* t = panel->transform().find(path);
    if (auto* b = t ? t->gameObject().getComponent<Button>() : nullptr)
      b->onClick.subscribe(*panel, [this, press] { (this->*press)(); });
  };
  wire("Banner", &PushBanner::pressBanner);
  wire("Banner/Close button", &PushBanner::pressClose);
}

void PushBanner::takeDown() {
  if (GameObject* p = panel_.get()) world_.destroy(*p);
  // Forgetting the panel at once makes the next refresh() build a new one instead of writing to
  // the one given up here.
  panel_.reset();
}

}  // namespace eng
