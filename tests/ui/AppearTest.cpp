// The slide-in: shown displaced, the panel waits its delay the first time,
// then glides home without passing it; later showings glide at once.
#include "ui/Appear.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/ServiceWorld.h"

using engine::GameObject;
using testing_support::ServiceWorld;

namespace {

struct AppearTest : ::testing::Test {
    ServiceWorld sw;
    GameObject* panel = nullptr;
    Appear* appear = nullptr;

    // The panel is made inactive before it gets its Appear, so the test decides when it is first
    // shown. Its place is (100, 300).
    void build(engine::Vec3 distance, float delay) {
        engine::World& w = sw.world();
        w.build([&] {
            panel = w.createObject("Panel");
            panel->position(100, 300);
            panel->setActive(false);
            appear = panel->addComponent<Appear>();
            appear->distance = distance;
            appear->delay = delay;
        });
    }
    float y() const { return panel->rect().anchoredPosition.y; }
};

TEST_F(AppearTest, ShowsBelowItsPlaceForTheDelayThenGlidesUpWithoutOvershooting) {
    build({0, -200, 0}, 0.3f);
    panel->setActive(true);
    // The place plus the distance: 300 - 200 = 100 in height, while startPos keeps the place to
    // return to.
    EXPECT_EQ(panel->rect().anchoredPosition, (engine::Vec2{100, 100}));
    EXPECT_EQ(appear->startPos, (engine::Vec3{100, 300, 0}));
    sw.seconds(0.25);
    EXPECT_FLOAT_EQ(y(), 100) << "still waiting out its delay";
    EXPECT_FALSE(appear->move);

    float last = y();
    // Frame by frame, so that a turn back or a pass beyond the place would be caught on the way
    // and not only at the end.
    for (int i = 0; i < 180; ++i) {
        sw.frames(1);
        EXPECT_GE(y(), last) << "it never turns back";
        EXPECT_LE(y(), 300.001f) << "it never passes its place";
        last = y();
    }
    EXPECT_TRUE(appear->move);
    EXPECT_NEAR(y(), 300, 0.5f);
    EXPECT_FLOAT_EQ(panel->rect().anchoredPosition.x, 100);
}

TEST_F(AppearTest, LaterShowingsGlideAtOnceAndAZeroDistanceNeverMoves) {
    build({0, -200, 0}, 0.3f);
    panel->setActive(true);
    // Long enough to use up the delay and the first glide.
    sw.seconds(5);
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_FLOAT_EQ(y(), 100);
    sw.frames(3);
    EXPECT_GT(y(), 101) << "no second delay";

    // The second build puts a new panel and Appear into the same world, and y() follows the new
    // panel.
    build({0, 0, 0}, 0.3f);
    panel->setActive(true);
    for (int i = 0; i < 60; ++i) {
        sw.frames(1);
        EXPECT_EQ(panel->rect().anchoredPosition, (engine::Vec2{100, 300}));
    }
}

}  // namespace
