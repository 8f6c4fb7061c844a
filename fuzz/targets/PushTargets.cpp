// The push reminders' readers of outside data: a posted request as the local scheduler checks
// it, the scheduler's reminder file (or one row of it), and a push service's answer to a post.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/services/PushReminderStore.h"
#include "engine/services/PushRequestValidator.h"
#include "engine/services/PushServiceAnswer.h"
#include "fuzz/targets/FuzzScratch.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz {
namespace {

constexpr std::string_view kSqliteMagic("SQLite format 3\0", 16);
constexpr const char* kOwnPlayer = "0a1b2c3d-0000-4000-8000-000000000001";

std::string_view field(std::string_view& rest) {
  std::size_t at = rest.find('\0');
  std::string_view f = rest.substr(0, at);
  rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
  return f;
}

// Every state, due or not, a lookup and a state change: each read goes through the row reader.
void readFile(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path dir = std::filesystem::path(FuzzScratch::dir()) / "push";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "push.db").string();
  FuzzScratch::write(path, data, size);
  eng::PushReminderStore store(path);
  (void)store.deviceValue("player_id");
  for (auto state : {eng::PushReminderState::Pending, eng::PushReminderState::Delivered,
                     eng::PushReminderState::Opened, eng::PushReminderState::Dismissed}) {
    (void)store.inState(state);
    (void)store.inState(state, eng::DateTime{1798120800});
  }
  if (auto r = store.find(1)) store.move(r->id, r->state, eng::PushReminderState::Dismissed);
}

}  // namespace

int fuzzPushRequest(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::beginInput();
  nlohmann::json request =
      nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
  eng::PushValidation v = eng::validatePushRequest(request, kOwnPlayer);
  if (v.ok()) (void)eng::storedReminderData(v.reminder.data);
  return 0;
}

// A database file (by its magic), or one row: id, text, data, due and state separated by NULs.
int fuzzPushReminder(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::beginInput();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.substr(0, kSqliteMagic.size()) == kSqliteMagic) {
    readFile(data, size);
    return 0;
  }
  eng::StoredReminderRow row;
  row.id = static_cast<std::int64_t>(field(bytes).size());
  row.text = field(bytes);
  row.data = field(bytes);
  row.due = static_cast<std::int64_t>(std::hash<std::string_view>{}(field(bytes)));
  row.state = field(bytes);
  std::string why;
  if (auto r = eng::readStoredReminder(row, &why)) (void)eng::storedReminderData(r->data);
  return 0;
}

// The status in the first three bytes ("200"), then the body.
int fuzzPushAnswer(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::beginInput();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  long status = 0;
  for (char c : bytes.substr(0, 3)) status = status * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  eng::PushServiceAnswer a = eng::readPushServiceAnswer(status, std::string(bytes.substr(std::min<std::size_t>(3, size))));
  (void)a.response.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return 0;
}

}  // namespace fuzz
