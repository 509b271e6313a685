// Buttons, taps, grid layout and scroll views as a finger meets them.
#include <gtest/gtest.h>

#include "engine/Ui.h"
#include "engine/World.h"

using namespace engine;

namespace {

struct Taps : ::testing::Test {
    World world;
    GameObject* button = nullptr;
    Button* b = nullptr;
    std::vector<std::string> clicks;
    // Runs before each test on a new fixture, so clicks starts empty. The builder stores the
    // button pointers while loadScene creates the objects, and they are valid only as long as that
    // scene lives.
    void SetUp() override {
        world.registerScene("S", [&](World& w) {
            auto* canvas = w.createObject("Canvas");
            canvas->stretch();
            button = w.createObject("ButtonPlay", canvas);
            button->size(300, 100).position(0, 0);
            button->addComponent<Image>();
            b = button->addComponent<Button>();
            b->addListener([this] { clicks.push_back("first"); });
            b->addListener([this] { clicks.push_back("second"); });
            // The label stretches over the whole button, so a tap on the button's centre also lies
            // on the text and must still reach the button.
            auto* label = w.createObject("Label", button);
            label->stretch();
            label->addComponent<Text>()->setText("Play");
        });
        world.loadScene("S");
    }
};

TEST_F(Taps, RunListenersInOrder) {
    TapResult r = world.tapObject(*button);
    EXPECT_TRUE(r.pressed) << r.error;
    EXPECT_EQ(clicks, (std::vector<std::string>{"first", "second"}));
}

// The three obstacles are set up one after another, and each is lifted before the next, so that
// the error can name only the one being tested.
TEST_F(Taps, AreRefusedWhenCoveredInactiveOrNotInteractable) {
    b->setInteractable(false);
    TapResult r = world.tapObject(*button);
    EXPECT_FALSE(r.pressed);
    EXPECT_NE(r.error.find("not interactable"), std::string::npos);

    b->setInteractable(true);
    auto* cover = world.createObject("Overlay");
    cover->stretch();
    // The higher sort order puts the overlay above the canvas, and its Image gives it something
    // that can catch the tap.
    cover->setSortOrder(10);
    cover->addComponent<Image>();
    r = world.tapObject(*button);
    EXPECT_FALSE(r.pressed);
    EXPECT_NE(r.error.find("covered by \"Overlay\""), std::string::npos) << r.error;

    cover->setActive(false);
    button->setActive(false);
    r = world.tapObject(*button);
    EXPECT_NE(r.error.find("not active"), std::string::npos);
    // None of the three refused taps ran a listener.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Taps, PointerPressAndReleaseOnTheSameButtonClicks) {
    Vec2 c = button->canvasRect().center();
    world.pointerDown(c);
    EXPECT_EQ(b->state(), ButtonState::Pressed);
    world.pointerUp(c);
    // One click calls both listeners, so two entries mean a single click.
    EXPECT_EQ(clicks.size(), 2u);
    world.pointerDown(c);
    world.pointerUp({5, 5});  // released elsewhere: no click
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(Taps, StateColourFollowsTheColourBlock) {
    b->colors.normalColor = {1, 1, 1, 1};
    b->colors.disabledColor = {0.5f, 0.5f, 0.5f, 1};
    // No frame runs between the change and the reading, so stateColor() has to answer from the
    // current state at once.
    EXPECT_EQ(b->stateColor(), (Color{1, 1, 1, 1}));
    b->setInteractable(false);
    EXPECT_EQ(b->stateColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST(Grid, PlacesActiveChildrenRowByRowWithFixedColumns) {
    World world;
    auto* grid = world.createObject("Grid");
    // Anchor and pivot are both the top left corner, with y pointing up, so the grid starts at the
    // canvas's upper left.
    grid->anchors({0, 1}, {0, 1}).pivot({0, 1}).size(600, 600).position(0, 0);
    auto* g = grid->addComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 20};
    // Five cells would fit across 600 units (5 x 100 + 4 x 10 = 540), so the break after three
    // comes from this count and not from the width.
    g->constraintCount = 3;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(world.createObject("Cell" + std::to_string(i), grid));
    cells[1]->setActive(false);
    world.layout();
    // Four active cells: 0, 2, 3 in the first row, 4 starts the second.
    EXPECT_EQ(cells[0]->canvasRect(), (Rect{0, 1200, 100, 80}));
    // The inactive cell 1 leaves no gap: cell 2 takes the second column, at 100 + 10 = 110.
    EXPECT_EQ(cells[2]->canvasRect(), (Rect{110, 1200, 100, 80}));
    // A rectangle's y is its lower edge, so the next row lies one cell and one gap down: 1200 - 80
    // - 20 = 1100.
    EXPECT_EQ(cells[4]->canvasRect(), (Rect{0, 1100, 100, 80}));
}

TEST(Scroll, DragAndWheelStayWithinTheContent) {
    World world;
    auto* view = world.createObject("View");
    view->size(400, 500);
    auto* sr = view->addComponent<ScrollRect>();
    view->addComponent<Image>();
    auto* content = world.createObject("Content", view);
    // Anchored along the view's top edge, the content takes the view's width, adds 0 to it, and
    // hangs down 1300 units.
    content->anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).size(0, 1300);
    sr->content = content;
    // Content height less view height: 1300 - 500 = 800.
    EXPECT_FLOAT_EQ(sr->scrollRange(), 800);
    sr->scrollBy(300);
    EXPECT_FLOAT_EQ(content->rect().anchoredPosition.y, 300);
    // 300 + 10000 is far past the end, so the position stops at the range of 800.
    sr->scrollBy(10000);
    EXPECT_FLOAT_EQ(content->rect().anchoredPosition.y, 800);
    world.wheel(view->canvasRect().center(), 100);  // wheel up: back to the top
    EXPECT_FLOAT_EQ(content->rect().anchoredPosition.y, 0);
    EXPECT_TRUE(view->clipsChildren());
}

TEST(Animator, PlaysAStateFromItsBeginning) {
    World world;
    std::vector<float> seen;
    Animator* anim = nullptr;
    world.registerScene("S", [&](World& w) {
        anim = w.createObject("Panel")->addComponent<Animator>();
        anim->addState("showText", {0.2f, false, [&](GameObject&, float t) { seen.push_back(t); }});
    });
    world.loadScene("S");
    // One frame runs before play(), so the state begins on an animator that is already running.
    world.step(1.0 / 60);
    anim->play("showText", 0, 0);
    // Half a second outlasts the 0.2 s state, so its end is reached. The callback gets progress
    // from 0 to 1, not seconds.
    world.advance(0.5);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen.front(), 0);
    EXPECT_FLOAT_EQ(seen.back(), 1);
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
