// The level page: locks, the scroll bar, captions, picking open and locked levels, closing.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/frontend/LevelRecords.h"
#include "game/frontend/MenuFixture.h"
#include "game/frontend/PlayerOptions.h"

using game::LevelRecords;
using game::Menupage;
using testing_support::MenuFixture;

namespace {

class LevelselectionTest : public MenuFixture {
 protected:
  // Opens the level page with the given number of levels open. The count goes into the store
  // before the menu loads. The scroll bar is set after loading, which makes a new world with a new
  // bar, and before Levelsopen, which may move it. The 0.7 s lets the page finish coming in.
  void openLevels(int unlocked) {
    store->setInt("Totallevelsunlocked", unlocked);
    openMenu();
    levels()._Scrollbarobj->setValue(kUntouched);
    menu().Levelsopen();
    seconds(0.7);
  }
  // A scroll position that no open count produces: the bar goes to count/20, and 0.37 * 20 = 7.4
  // is not a whole count. Finding it unchanged proves the page left the bar alone.
  static constexpr float kUntouched = 0.37f;
};

// One open count and the scroll bar value expected after the page has opened.
struct ScrollCase {
  int unlocked;
  float value;
};

}  // namespace

TEST_F(LevelselectionTest, LocksFollowTheOpenCountAndTheScrollBarMovesFromFourOpenLevels) {
  // With 1 or 3 open levels the bar keeps its preset value. From 4 on it is the count over the 20
  // entries: 4/20 = 0.2, 10/20 = 0.5, 20/20 = 1. Each case loads the menu again, so none inherits
  // the bar of the one before.
  for (ScrollCase c : {ScrollCase{1, 0.37f}, {3, 0.37f}, {4, 0.2f}, {10, 0.5f}, {20, 1.0f}}) {
    SCOPED_TRACE(c.unlocked);
    openLevels(c.unlocked);
    EXPECT_FLOAT_EQ(levels()._Scrollbarobj->value(), c.value);
    ASSERT_EQ(levels().Alllocks.size(), 20u);
    for (int n = 1; n <= 20; ++n) {
      // Levels count from 1 and the lists from 0. With 3 open, entry 3 has its lock hidden and
      // entry 4 is the first with its lock showing.
      EXPECT_EQ(levels().Alllocks[n - 1]->activeSelf(), n > c.unlocked) << "level " << n;
      EXPECT_FALSE(levels().Allselectbtns[n - 1]->activeSelf());
    }
  }
}

TEST_F(LevelselectionTest, EntriesAreCaptionedByTheirPosition) {
  loadMenu();
  ASSERT_EQ(levels().Allleveltexts.size(), 20u);
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(levels().Allleveltexts[n - 1]->text, "LEVEL " + std::to_string(n));
  EXPECT_EQ(levels().Alllevelimgs.size(), 20u);
}

TEST_F(LevelselectionTest, ALockedLevelOnlyClicksAndLogs) {
  openLevels(2);
  log.clear();
  levels().Selectnow(5);
  // The choice stays at level 2, the last open one, as the refused pick must not overwrite it. The
  // click sound and the log line come for a locked level too.
  EXPECT_EQ(Menupage::Levelselected, 2);
  EXPECT_EQ(playing("level_click"), 1);
  EXPECT_TRUE(log.contains("Level select is : 5"));
  seconds(0.7);
  EXPECT_TRUE(shown("Canvas/Level page"));
  EXPECT_FALSE(shown("Canvas/Suit page"));
}

TEST_F(LevelselectionTest, AnOpenLevelBecomesTheChoiceAndTheSuitPageOpens) {
  openLevels(3);
  levels().Selectnow(2);
  EXPECT_EQ(Menupage::Levelselected, 2);
  EXPECT_TRUE(log.contains("Level select is : 2"));
  // The change of pages takes time, so both are checked only after 0.7 s.
  seconds(0.7);
  EXPECT_FALSE(shown("Canvas/Level page"));
  EXPECT_TRUE(shown("Canvas/Suit page"));
  EXPECT_EQ(world().activeSceneName(), "Menu");
}

TEST_F(LevelselectionTest, TwoQuickClosesLeaveOnePendingDeactivation) {
  openLevels(1);
  levels().Levelsclose();
  seconds(0.1);
  levels().Levelsclose();
  EXPECT_TRUE(levels().isInvoking("Disableit"));
  // It is now 0.2 s after the first close and 0.1 s after the second, and the page must still be
  // up. By 0.17 s after the second close it must be gone.
  seconds(0.1);
  EXPECT_TRUE(shown("Canvas/Level page"));
  seconds(0.07);
  EXPECT_FALSE(shown("Canvas/Level page"));
}

TEST_F(LevelselectionTest, TheDimmingScreenFadesInWithThePageAndGoesAtTheClose) {
  openLevels(1);
  EXPECT_FLOAT_EQ(levels().Levelscreenobj->color.a, 0.4f);
  levels().Levelsclose();
  // No frame runs between the close and this check, so the close itself must clear the dimming
  // rather than fade it out.
  EXPECT_FLOAT_EQ(levels().Levelscreenobj->color.a, 0);
}

TEST_F(LevelselectionTest, ClosingRightAfterOpeningStopsTheFadeAndTheSlide) {
  openLevels(1);
  levels().Showmenupage();
  seconds(0.7);
  // Three rounds, because a fade or slide left running by one round could spoil the next. Each
  // press takes only two frames, so Escape arrives while the page is still coming in, and the 1 s
  // wait outlasts the whole opening.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    press(eng::Key::Return);  // play: the level page opens and starts to dim the menu
    press(eng::Key::Escape);  // and closes again within the fade
    seconds(1);
    EXPECT_FLOAT_EQ(levels().Levelscreenobj->color.a, 0);
    EXPECT_FALSE(shown("Canvas/Level page"));
    EXPECT_FLOAT_EQ(localX("Canvas/Level page"), game::SlidingPage::kHiddenX);
    EXPECT_TRUE(shown("Canvas/Menu page"));
  }
}

TEST_F(LevelselectionTest, AnEntryWithoutACaptionKeepsItsTextAndEmptySlotsAreSkipped) {
  // A hand-built list with parts left out: only A has a child named Leveltext, B has a text under
  // another name and no button, and C has no text at all.
  spawn(R"({"objects": [{"name": "Page", "components": [{"type": "Levelselection", "Parentobj": {"ref": "Page/List"}}],
    "children": [{"name": "List", "children": [
      {"name": "A", "components": [{"type": "Button"}],
       "children": [{"name": "Leveltext", "components": [{"type": "Text", "text": "?"}]},
                    {"name": "Lock"}]},
      {"name": "B", "children": [{"name": "Caption", "components": [{"type": "Text", "text": "OLD"}]},
                                 {"name": "Lock"}]},
      {"name": "C", "components": [{"type": "Button"}], "children": [{"name": "Lock"}]}]}]}]})");
  auto& page = *object("Page").getComponent<game::Levelselection>();
  ASSERT_EQ(page.Alllevels.size(), 3u);
  EXPECT_EQ(page.Allleveltexts[0]->text, "LEVEL 1");
  // A missing part leaves a null in its slot instead of shortening the list, so an index means the
  // same entry in each list. Code that walks these lists has to expect nulls.
  EXPECT_EQ(page.Allleveltexts[1], nullptr);
  EXPECT_EQ(object("Page/List/B/Caption").getComponent<eng::Text>()->text, "OLD");
  EXPECT_EQ(page.Allselectbtns[2], nullptr);
  EXPECT_FALSE(shown("Page/List/A/Lock"));  // level 1 is open
  EXPECT_TRUE(shown("Page/List/C/Lock"));
}

TEST_F(LevelselectionTest, CompletedLevelsShowTheirBestStarsAndTimeOnTheirEntry) {
  const auto& t = game::PlayerOptions::table();
  // Times are kept in milliseconds: 83400 is 83.4 s, shown as 01:23 with the fraction dropped.
  // Level 4 has a valid time but text for its stars, and level 5 has nothing stored.
  store->setMany({{LevelRecords::starsKey(1), 2, t}, {LevelRecords::timeKey(1), 83400, t},
                  {LevelRecords::starsKey(2), 3, t},
                  {LevelRecords::starsKey(3), 9, t}, {LevelRecords::timeKey(3), 61000, t},
                  {LevelRecords::starsKey(4), std::string("three"), t}, {LevelRecords::timeKey(4), 5000, t}});
  openLevels(5);
  auto record = [&](int level) -> eng::GameObject& {
    return object("Canvas/Level page/Viewport/Levels/Level " + std::to_string(level) + "/Record");
  };
  // A star counts as earned when its image has exactly the page's earned colour, so the check
  // holds whatever that colour is set to.
  auto earned = [&](int level, int star) {
    const eng::Color c = record(level).transform().find("Star " + std::to_string(star))->gameObject()
                             .getComponent<eng::Image>()->color;
    return c == levels().earnedStarColor;
  };
  auto bestTime = [&](int level) {
    return record(level).transform().find("Best time")->gameObject().getComponent<eng::Text>()->text;
  };
  EXPECT_TRUE(record(1).activeSelf());
  EXPECT_TRUE(earned(1, 1));
  EXPECT_TRUE(earned(1, 2));
  EXPECT_FALSE(earned(1, 3));
  EXPECT_EQ(bestTime(1), "01:23");
  EXPECT_TRUE(record(2).activeSelf());
  EXPECT_TRUE(earned(2, 3));
  EXPECT_EQ(bestTime(2), "");                // stars kept, no time: nothing made up
  EXPECT_TRUE(earned(3, 3));                 // 9 stars read as the most there are
  EXPECT_EQ(bestTime(3), "01:01");
  EXPECT_FALSE(record(4).activeSelf());      // stars of the wrong kind: no record shown
  EXPECT_FALSE(record(5).activeSelf());
  EXPECT_TRUE(log.contains("\"level3.bestStars\" holds 9"));
}

TEST_F(LevelselectionTest, ARecordMadeSinceTheMenuLoadedShowsAtTheNextOpening) {
  openLevels(2);
  EXPECT_FALSE(object("Canvas/Level page/Viewport/Levels/Level 1/Record").activeSelf());
  levels().Showmenupage();
  seconds(2.5);
  // The record is written while the menu stays loaded, so it can only show if opening the page
  // reads the store again.
  store->setMany(LevelRecords::improvements(1, 3, 42.5f));
  menu().Levelsopen();
  seconds(0.7);
  EXPECT_TRUE(object("Canvas/Level page/Viewport/Levels/Level 1/Record").activeSelf());
}
