// The level grid: one button per unlocked level, the height of the scroll
// content, where it scrolls to, and what pressing a level sets up.

#include "flow/CanvasSelectGame.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/PlayerPrefs.h"
#include "quiz/GamePref.h"
#include "scenes/SelectLevelScene.h"
#include "support/SceneWorld.h"

using engine::GameObject;
using testing_support::SceneWorld;

namespace {

// A bare grid of three columns of 100-unit cells with 20 between rows, the
// grid container placed at `containerY`.
void buildGrid(engine::World& w, float containerY) {
    // Root stands for the canvas: it carries the CanvasSelectGame under test, while the content
    // and the grid hang below it.
    GameObject* root = w.createObject("Root");
    root->stretch();
    GameObject* content = w.createObject("Content", root);
    // Both vertical anchors lie on the parent's top edge, so sizeDelta.y is the full height of the
    // content, which is what contentHeight() reads.
    content->anchors({0, 1}, {1, 1}).pivot({0.5f, 1});
    GameObject* grid = w.createObject("Grid", content);
    grid->anchors({0, 1}, {1, 1}).pivot({0.5f, 0}).position(0, containerY);
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    // One row takes 100 + 20 = 120 units from cell height and vertical spacing; the expected
    // heights below are multiples of that.
    layout->cellSize = {100, 100};
    layout->spacing = {10, 20};
    layout->constraintCount = 3;
    auto* select = root->addComponent<CanvasSelectGame>();
    // The fields are filled in only after addComponent has returned, so the component has to read
    // them later than its creation.
    select->contentScroll = content;
    select->gridLayout = grid;
    select->levelButtonTemplate = scenes::levelButtonPrefab();
}

class CanvasSelectGameTest : public ::testing::Test {
protected:
    // Each call stores a maximum level, registers the scene with its own container position and
    // opens it. Deleting the key first lets a test go from ten levels down to seven, whatever
    // setMaxLevel does with an earlier value. The lambda captures containerY by value because it
    // outlives this call. Use the returned pointer only until the next call, which opens the scene
    // anew.
    CanvasSelectGame* openGrid(int maxLevel, float containerY = -920) {
        engine::PlayerPrefs::DeleteKey(GamePref::MAX_LEVEL);
        GamePref::setMaxLevel(maxLevel);
        sw.world().registerScene("Grid", [containerY](engine::World& w) { buildGrid(w, containerY); });
        sw.open("Grid");
        return sw.component<CanvasSelectGame>();
    }
    float contentHeight(CanvasSelectGame* s) { return s->contentScroll->rect().sizeDelta.y; }
    SceneWorld sw;
};

TEST_F(CanvasSelectGameTest, AFreshInstallationShowsLevelOneOnly) {
    CanvasSelectGame* s = openGrid(1);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->buttons.size(), 1u);
    GameObject* one = s->buttons[0].get();
    EXPECT_EQ(one->name(), "ButtonLevel1");
    EXPECT_EQ(one->getComponentInChildren<engine::Text>()->text(), "1");
    EXPECT_TRUE(one->getComponent<engine::Button>()->interactable());
    EXPECT_EQ(one->getComponent<engine::Image>()->sprite, nullptr) << "no lock on a level that can be played";
    EXPECT_EQ(one->getComponent<ButtonLevel>()->level, 1);
    EXPECT_FLOAT_EQ(s->hightCellSize, 120);
    EXPECT_FLOAT_EQ(s->colums, 3);
    // One row of 120 plus a fixed 150 gives 270.
    EXPECT_FLOAT_EQ(contentHeight(s), 120 + 150);
}

// The row count is the level count divided by three, rounded up: 4 levels need 2 rows, so 240 +
// 150 = 390. The exact multiples 3 and 9 guard against an extra empty row.
TEST_F(CanvasSelectGameTest, RowsAreRoundedUp) {
    struct Case {
        int maxLevel, rows;
    } cases[] = {{3, 1}, {4, 2}, {7, 3}, {9, 3}, {10, 4}};
    for (const Case& c : cases) {
        CanvasSelectGame* s = openGrid(c.maxLevel);
        EXPECT_EQ(int(s->buttons.size()), c.maxLevel);
        EXPECT_FLOAT_EQ(contentHeight(s), 120.0f * c.rows + 150) << c.maxLevel << " levels";
        for (int i = 0; i < c.maxLevel; ++i) {
            GameObject* b = s->buttons[size_t(i)].get();
            EXPECT_EQ(b->getComponent<ButtonLevel>()->level, i + 1);
            EXPECT_EQ(b->getComponentInChildren<engine::Text>()->text(), std::to_string(i + 1));
            EXPECT_TRUE(b->getComponent<engine::Button>()->interactable());
        }
    }
    // Seven levels in three columns: the last row holds one button.
    CanvasSelectGame* s = openGrid(7);
    // The button positions come from the grid layout, so it is run before they are read.
    sw.world().layout();
    // Index 6 is the seventh button: it must sit lower than index 5, the end of row two, and share
    // its x with index 0, the first column.
    float lastRowY = s->buttons[6]->rect().anchoredPosition.y;
    EXPECT_LT(lastRowY, s->buttons[5]->rect().anchoredPosition.y);
    EXPECT_FLOAT_EQ(s->buttons[6]->rect().anchoredPosition.x, s->buttons[0]->rect().anchoredPosition.x);
}

TEST_F(CanvasSelectGameTest, TheContentScrollsToTheGridContainer) {
    // In all three cases the content's y is the negated container y minus 920: for -1000 that is
    // 1000 - 920 = 80.
    struct Case {
        float containerY, contentY;
    } cases[] = {{-1000, 80}, {0, -920}, {-920, 0}};
    for (const Case& c : cases) {
        CanvasSelectGame* s = openGrid(2, c.containerY);
        EXPECT_FLOAT_EQ(s->contentScroll->rect().anchoredPosition.y, c.contentY) << c.containerY;
        EXPECT_FLOAT_EQ(s->contentScroll->rect().anchoredPosition.x, 0);
    }
}

TEST_F(CanvasSelectGameTest, ALevelButtonSetsUpThatLevelAndOpensTheGame) {
    // The starting values all differ from those expected after the tap, so a step that did nothing
    // would show up.
    GamePref::saveGameMode(1);
    GamePref::savePoints(400);
    GamePref::saveNivell(6);
    openGrid(3);
    ASSERT_TRUE(sw.tap("ButtonLevel3"));
    EXPECT_EQ(GamePref::getNivellActualNivells(), 3);
    EXPECT_EQ(GamePref::getGameMode(), 2);
    EXPECT_EQ(GamePref::getPoints(), 0);
    EXPECT_EQ(GamePref::getNivell(), 1);
    EXPECT_EQ(sw.world().sceneName(), "GameSceneGame");
    // Points are kept per game mode, and getPoints() reads those of the current one, so mode 1 is
    // restored to find its 400 again.
    GamePref::saveGameMode(1);
    EXPECT_EQ(GamePref::getPoints(), 400) << "only the levels mode's points were reset";
}

}  // namespace
