// The slide of the panels: critically damped, capped in speed, never past
// its target.
#include "ui/SmoothDamp.h"

#include <gtest/gtest.h>

using engine::Vec2;

TEST(SmoothDamp, TheDropDownsSlideTakesSeventeenStepsOfAboutFiftyUnits) {
    // The drop-down's values: smoothing 0.1, at most 500 a second, steps of one second.
    Vec2 p{20, 55}, v{0, 0};
    const Vec2 down{20, -725};
    int steps = 0;
    while (std::abs(p.y - down.y) > 0.001f && steps < 100) {
        Vec2 before = p;
        p = ui::smoothDamp(p, down, v, 0.1f, 500, 1);
        ++steps;
        EXPECT_LE(before.y - p.y, 50.001f) << "step " << steps;
        EXPECT_GE(p.y, down.y) << "never past the stop";
        if (steps < 15) EXPECT_NEAR(before.y - p.y, 49.5f, 0.6f) << "step " << steps;
    }
    EXPECT_EQ(steps, 17);
    EXPECT_FLOAT_EQ(p.x, 20);
}

TEST(SmoothDamp, AStepThatWouldOvershootStopsOnTheTargetAndStandsStill) {
    Vec2 v{0, 5000};  // flung hard towards the target
    Vec2 p = ui::smoothDamp({0, 0}, {0, 10}, v, 0.5f, ui::NO_MAX_SPEED, 0.02f);
    EXPECT_EQ(p, (Vec2{0, 10}));
    EXPECT_EQ(v, (Vec2{0, 0}));
}

TEST(SmoothDamp, ASlideArrivesExactlyAndStandsStill) {
    // The menu's cards: 40 units up in steps of 0.02 s, smoothing 0.09. In
    // floats the slide used to stop a hair's breadth short, still moving.
    const Vec2 home{0, -150};
    Vec2 p{0, -190}, v{0, 0};
    int steps = 0;
    while (!(p == home) && steps < 1000) {
        p = ui::smoothDamp(p, home, v, 0.09f, ui::NO_MAX_SPEED, 0.02f);
        ++steps;
    }
    EXPECT_EQ(p, home);
    EXPECT_LT(steps, 100) << "arrives within two seconds";
    EXPECT_EQ(v, (Vec2{0, 0}));
}
