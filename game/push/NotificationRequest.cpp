/*
 * Builds the request body of a reminder and parses a coin amount from text; coins travel as a
 * string of digits, not as a number.
 */
#include "game/push/NotificationRequest.h"

namespace game {

namespace {
constexpr int kMostCoins = 1000000;
}

eng::PushRequest buildNotificationRequest(const NotificationEntry& entry, const std::string& playerId,
                                          eng::DateTime sendAfterUtc) {
  eng::PushRequest r = eng::PushRequest::object();
  if (entry.coins) r["data"] = {{"coins", std::to_string(*entry.coins)}};
  r["contents"] = {{"en", entry.text}};
  r["include_player_ids"] = eng::PushRequest::array({playerId});
  r["send_after"] = sendAfterUtc.formatUniversalFull();
  return r;
}

std::optional<int> giftCoins(const std::string& text) {
  // Seven digits are enough for 1000000 and keep value at 9999999 or below, so the int cannot
  // overflow. Leading zeros pass: "0000150" gives 150.
  if (text.empty() || text.size() > 7) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kMostCoins) return std::nullopt;
  return value;
}

}  // namespace game
