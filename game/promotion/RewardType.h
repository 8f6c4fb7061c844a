#pragma once
// What a reward is for: it decides whether the coins-added pop-up follows the coins.
namespace game {

enum class RewardType { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3, WatchVideoAgain = 4 };

}  // namespace game
