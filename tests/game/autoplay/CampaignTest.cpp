// The campaign played through the menus like a player, with the autopilot in the levels.
#include <gtest/gtest.h>

#include <vector>

#include "game/autoplay/CampaignPlayer.h"
#include "game/frontend/MenuFixture.h"
#include "game/level/UIcontrol.h"
#include "game/promotion/AdManager.h"
#include "game/promotion/WelcomeGiftPage.h"
#include "engine/ui/Button.h"

using game::CampaignPlayer;
using testing_support::MenuFixture;

namespace {

class CampaignTest : public MenuFixture {};

}  // namespace

TEST_F(CampaignTest, ThreeLevelsFromAFreshStoreOpenLevelFourAndPayTheirCoins) {
  // Replaces the fixture's store with an empty one, so the unlocks and cash checked below come
  // from this run alone.
  store = std::make_shared<eng::MemoryStore>();
  eng::Store::install(store);
  std::vector<std::string> lines;
  int paid = 0;
  // The callback adds up the pay as each line is reported, because _Scoretoassign is a single
  // class-wide value that the next level can overwrite.
  CampaignPlayer player(3, [&](const std::string& line) {
    lines.push_back(line);
    paid += game::UIcontrol::_Scoretoassign;
  });
  load("Start");
  auto state = CampaignPlayer::State::Playing;
  // The cap of 60 * 900 = 54,000 frames ends a campaign that gets stuck; the state is then still
  // Playing and the assertion below fails.
  for (int frame = 0; frame < 60 * 900 && state == CampaignPlayer::State::Playing; ++frame) {
    state = player.update(world());
    frames(1);
  }
  ASSERT_EQ(state, CampaignPlayer::State::Done);
  ASSERT_EQ(lines.size(), 3u);
  for (int n = 1; n <= 3; ++n)
    EXPECT_NE(lines[n - 1].find("level=" + std::to_string(n) + " outcome=complete"), std::string::npos) << lines[n - 1];
  EXPECT_EQ(world().activeSceneName(), "Menu");
  EXPECT_EQ(store->getInt("Totallevelsunlocked"), 4);
  EXPECT_GT(paid, 0);
  // The first launch's gift was claimed through its button before the menu opened.
  ASSERT_TRUE(game::AdManager::instance);
  const int gift = game::AdManager::instance->WelcomeGiftReward;
  EXPECT_GT(gift, 0);
  ASSERT_TRUE(game::WelcomeGiftPage::instance);
  EXPECT_FALSE(game::WelcomeGiftPage::instance->ClaimBtn->interactable);
  // The balance has three parts: the 1000 that is there without any gift or pay, the gift, and the
  // pay summed in the callback.
  EXPECT_EQ(store->getInt("Totalcashavailable"), 1000 + gift + paid);
  // The suits field is fifteen digits, a 1 and fourteen zeros: only the first suit is owned.
  EXPECT_EQ(CampaignPlayer::summary(3), "campaign: levels=3 unlocked=4 coins=" + std::to_string(1000 + gift + paid) +
                                            " suits=1" + std::string(14, '0'));
}
