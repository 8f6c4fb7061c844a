#pragma once
// Why coins were paid: it chooses the thank-you line of the coins-added pop-up.
namespace game {

enum class RewardDescType { WelcomeGift = 0, WatchVideo = 1, Sharing = 2, Rating = 3, Notification = 4, Other = 5 };

}  // namespace game
