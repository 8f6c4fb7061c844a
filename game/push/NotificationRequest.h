#pragma once
// The request body of one reminder, members in this order: "data" (only on a coin reminder:
// {"coins": "150"}), "contents" ({"en": text}), "include_player_ids" ([player id]) and
// "send_after" (UTC, in the invariant full form "Thursday, 24 December 2026 14:00:00").
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/services/PushTypes.h"

namespace game {

struct NotificationEntry {
  std::string text;
  std::optional<int> coins;  // set on a coin reminder
};

eng::PushRequest buildNotificationRequest(const NotificationEntry& entry, const std::string& playerId,
                                          eng::DateTime sendAfterUtc);

// A "coins" value that pays: a decimal whole number from 1 to 1,000,000, digits only.
std::optional<int> giftCoins(const std::string& text);

}  // namespace game
