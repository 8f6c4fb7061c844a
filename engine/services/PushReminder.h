#pragma once
// One reminder the local scheduler holds: posted, then delivered into the tray (and the
// banner), then opened or dismissed. Rows come back from a file that other hands may have
// edited, so reading one checks every column.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"

namespace eng {

enum class PushReminderState { Pending, Delivered, Opened, Dismissed };

const char* pushReminderStateName(PushReminderState s);
std::optional<PushReminderState> pushReminderStateFrom(const std::string& name);

struct PushReminder {
  std::int64_t id = 0;
  std::string text;
  nlohmann::json data;  // an object of string values, or null for none
  DateTime due;         // UTC
  PushReminderState state = PushReminderState::Pending;
};

// A row as the file holds it.
struct StoredReminderRow {
  std::int64_t id = 0;
  std::string text;
  std::string data;  // JSON text of an object, empty for none
  std::int64_t due = 0;
  std::string state;
};

// nullopt (with `why`) for a row that is not a reminder this scheduler could have written.
std::optional<PushReminder> readStoredReminder(const StoredReminderRow& row, std::string* why = nullptr);
// The data column's text for a reminder's data.
std::string storedReminderData(const nlohmann::json& data);

}  // namespace eng
