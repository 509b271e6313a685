// The level grid as the player sees it: levels won carry a star, the newest
// one stands out, and the rest of the row shows the levels still locked.

#include "scenes/SelectLevelScene.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/PlayerPrefs.h"
#include "flow/CanvasSelectGame.h"
#include "quiz/GamePref.h"
#include "scenes/GameArt.h"
#include "support/SceneWorld.h"

using engine::GameObject;
using testing_support::SceneWorld;

namespace {

// Saves a highest level, opens the level grid and checks what the grid built from it: stars,
// locks, the height of the content and where it can scroll. Everything goes through open(), which
// must save the level before the scene opens, because the grid is judged as it stands right after
// opening.
class SelectLevelSceneTest : public ::testing::Test {
protected:
    CanvasSelectGame* open(int maxLevel) {
        // Forgets the level of the case before, so that each case starts from the same state. It
        // has to come before the save, or it would wipe the new value.
        engine::PlayerPrefs::DeleteKey(GamePref::MAX_LEVEL);
        GamePref::setMaxLevel(maxLevel);
        sw.open("GameSelectLevel");
        return sw.component<CanvasSelectGame>();
    }
    // Counts direct children of the grid only; rfind with position 0 tests for a name that begins
    // with LockedLevel.
    int locked() {
        int n = 0;
        for (auto& c : sw.find("GridLevels")->children())
            if (c->name().rfind("LockedLevel", 0) == 0) ++n;
        return n;
    }
    SceneWorld sw;
};

TEST_F(SelectLevelSceneTest, TheRestOfTheRowShowsTheLockedLevels) {
    struct Case {
        // Rows hold four. With 6 levels open the second row has 8 - 6 = 2 locked places; with 4
        // the row is full, so a whole extra row of 4 locked ones follows.
        int maxLevel, locked;
        bool extraRow;
    } cases[] = {{1, 3, false}, {3, 1, false}, {4, 4, true}, {6, 2, false}, {8, 4, true}};
    for (const Case& c : cases) {
        CanvasSelectGame* s = open(c.maxLevel);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(locked(), c.locked) << c.maxLevel;
        GameObject* first = sw.find("LockedLevel" + std::to_string(c.maxLevel + 1));
        ASSERT_NE(first, nullptr) << c.maxLevel;
        EXPECT_EQ(first->getComponent<engine::Image>()->spriteName(), art::SPRITE_LOCK);
        EXPECT_EQ(first->getComponent<engine::Button>(), nullptr) << "a locked level is not a button";
        // Dividing by 4.0f keeps the fraction: 6 levels give 1.5 and so 2 rows, where whole
        // numbers would give 1. For 4 levels it is 1 row plus the extra one.
        float rows = std::ceil(c.maxLevel / 4.0f) + (c.extraRow ? 1 : 0);
        EXPECT_FLOAT_EQ(s->contentScroll->rect().sizeDelta.y, rows * s->hightCellSize + s->margeADS) << c.maxLevel;
    }
}

TEST_F(SelectLevelSceneTest, LevelsWonCarryAStarAndTheNewestStandsOut) {
    open(3);
    for (int level = 1; level <= 3; ++level) {
        GameObject* b = sw.find("ButtonLevel" + std::to_string(level));
        ASSERT_NE(b, nullptr);
        // With 3 as the newest level, 1 and 2 must show the star and 3 must not; the colour check
        // is the reverse, pink for 3 alone.
        EXPECT_EQ(b->find("Face/ImageStar")->activeSelf(), level < 3) << level;
        EXPECT_EQ(b->find("Face")->getComponent<engine::Image>()->color == art::palette::PINK, level == 3) << level;
    }
}

TEST_F(SelectLevelSceneTest, TheGridStartsAtItsFirstRow) {
    CanvasSelectGame* s = open(40);
    EXPECT_FLOAT_EQ(s->contentScroll->rect().anchoredPosition.y, 0);
    sw.world().layout();
    engine::Rect view = sw.find("ScrollView")->canvasRect();
    engine::Rect one = sw.find("ButtonLevel1")->canvasRect();
    EXPECT_LE(one.y + one.h, view.y + view.h) << "level 1 shows under the top of the view";
    // Together with the line above, this keeps the button's lower edge within 200 units of the
    // view's top, as y grows upwards.
    EXPECT_GT(one.y, view.y + view.h - 200);
    // And the last levels can be scrolled into view.
    auto* scroll = sw.find("ScrollView")->getComponent<engine::ScrollRect>();
    // Far more than the content's height, so the end is reached however tall the rows are.
    scroll->scrollBy(100000);
    sw.world().layout();
    engine::Rect last = sw.find("ButtonLevel40")->canvasRect();
    EXPECT_GE(last.y, view.y);
}

}  // namespace
