/*
 * Runs four separate checks over a request and gathers their complaints in one result. Each check
 * adds at most one error and fills its part of the reminder only when it passes, so a request with
 * several mistakes reports them together. A refused request can therefore leave a half-filled
 * reminder behind.
 */
#include "engine/services/PushRequestValidator.h"

namespace eng {
namespace {

void checkPlayers(const nlohmann::json& r, const std::string& own, std::vector<std::string>& errors) {
  auto it = r.find("include_player_ids");
  // The order matters: each test makes the next one valid, down to reading element 0.
  if (it == r.end() || !it->is_array() || it->size() != 1 || !(*it)[0].is_string())
    errors.push_back("include_player_ids must hold one player id");
  else if ((*it)[0].get<std::string>() != own)
    errors.push_back("the player id is not this device's");
}

void checkContents(const nlohmann::json& r, PushReminder& out, std::vector<std::string>& errors) {
  auto it = r.find("contents");
  // Stays null when "contents" is missing, is not an object or has no "en", so one test and one
  // message cover all of these.
  const nlohmann::json* en = nullptr;
  if (it != r.end() && it->is_object()) {
    auto e = it->find("en");
    if (e != it->end()) en = &*e;
  }
  if (!en || !en->is_string() || en->get<std::string>().empty()) {
    errors.push_back("contents.en must be a text");
    return;
  }
  out.text = en->get<std::string>();
}

void checkData(const nlohmann::json& r, PushReminder& out, std::vector<std::string>& errors) {
  auto it = r.find("data");
  if (it == r.end()) return;
  if (!it->is_object()) {
    errors.push_back("data must be an object");
    return;
  }
  for (const auto& [key, value] : it->items())
    if (!value.is_string()) {
      // The first value that is not a text ends the check. Coins given as 50 are refused, as "50"
      // accepted; readStoredReminder() asks the same of stored data.
      errors.push_back(key == "coins" ? "data.coins must be a text" : "data values must be texts");
      return;
    }
  out.data = *it;
}

void checkSendAfter(const nlohmann::json& r, PushReminder& out, std::vector<std::string>& errors) {
  auto it = r.find("send_after");
  std::optional<DateTime> due;
  if (it != r.end() && it->is_string()) due = DateTime::parseUniversalFull(it->get<std::string>());
  if (!due) {
    errors.push_back("send_after is not a date");
    return;
  }
  out.due = *due;
}

}  // namespace

PushValidation validatePushRequest(const nlohmann::json& request, const std::string& ownPlayerId) {
  PushValidation v;
  // Returning here gives one clear error instead of three about missing fields.
  if (!request.is_object()) {
    v.errors.push_back("the request is not an object");
    return v;
  }
  checkPlayers(request, ownPlayerId, v.errors);
  checkContents(request, v.reminder, v.errors);
  checkData(request, v.reminder, v.errors);
  checkSendAfter(request, v.reminder, v.errors);
  return v;
}

}  // namespace eng
