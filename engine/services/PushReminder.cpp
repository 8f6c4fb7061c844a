/*
 * Translates reminders between their stored columns and the typed struct. Both directions of the
 * state column use the one table kStates, so a name that is written can be read back. Reading
 * stops at the first column that fails and gives its reason.
 */
#include "engine/services/PushReminder.h"

#include <array>
#include <utility>

namespace eng {
namespace {

// These names are what the file holds, so renaming one makes rows already stored under it fail
// with "unknown state".
constexpr std::array<std::pair<const char*, PushReminderState>, 4> kStates = {{
    {"pending", PushReminderState::Pending},
    {"delivered", PushReminderState::Delivered},
    {"opened", PushReminderState::Opened},
    {"dismissed", PushReminderState::Dismissed},
}};

std::optional<PushReminder> refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return std::nullopt;
}

bool allStrings(const nlohmann::json& object) {
  for (const auto& [key, value] : object.items())
    if (!value.is_string()) return false;
  return true;
}

}  // namespace

const char* pushReminderStateName(PushReminderState s) {
  for (const auto& [name, state] : kStates)
    if (state == s) return name;
  return "pending";
}

std::optional<PushReminderState> pushReminderStateFrom(const std::string& name) {
  for (const auto& [n, state] : kStates)
    if (name == n) return state;
  return std::nullopt;
}

std::optional<PushReminder> readStoredReminder(const StoredReminderRow& row, std::string* why) {
  PushReminder r;
  r.id = row.id;
  std::optional<PushReminderState> state = pushReminderStateFrom(row.state);
  if (!state) return refuse(why, "unknown state");
  r.state = *state;
  if (row.text.empty()) return refuse(why, "no text");
  r.text = row.text;
  r.due = DateTime{row.due};
  if (!row.data.empty()) {
    // With exceptions off, malformed JSON yields a discarded value, which is not an object and so
    // fails the same check. {"coins":"5"} passes, {"coins":5} does not.
    r.data = nlohmann::json::parse(row.data, nullptr, false);
    if (!r.data.is_object() || !allStrings(r.data)) return refuse(why, "data is not an object of texts");
  }
  return r;
}

// Null becomes an empty column, which reads back as null.
std::string storedReminderData(const nlohmann::json& data) { return data.is_object() ? data.dump() : std::string(); }

}  // namespace eng
