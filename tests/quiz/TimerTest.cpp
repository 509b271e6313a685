// The count-down clock and the points of an answer: when the clock runs,
// what it shows, when the time is up, and how the time taken lowers the points.

#include "quiz/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/World.h"
#include "support/LogCapture.h"
#include "ui/ColorUtil.h"

using engine::GameObject;

namespace {

class TimerTest : public ::testing::Test {
protected:
    TimerTest() {
        GameObject* o = world.createObject("Clock");
        timer = o->addComponent<Timer>();
        text = world.createObject("TextTime", o)->addComponent<engine::Text>();
        GameObject* barObject = world.createObject("TimeBar", o);
        bar = barObject->addComponent<engine::Image>();
        bar->type = engine::ImageType::Filled;
        timer->textTime = text;
        timer->timeBar = bar;
    }

    // Whole frames of 1/60 s, as the game runs.
    void seconds(double s) {
        for (long i = 0, n = std::lround(s * 60); i < n; ++i) world.step(1.0 / 60.0);
    }

    testing_support::LogCapture log;
    engine::World world;
    Timer* timer = nullptr;
    engine::Text* text = nullptr;
    engine::Image* bar = nullptr;
};

TEST_F(TimerTest, StartsPausedAndRunsOneSecondAfterStart) {
    EXPECT_TRUE(timer->isPauseTime);
    timer->startTime();
    EXPECT_EQ(text->text(), "200");
    seconds(0.9);
    EXPECT_TRUE(timer->isPauseTime);
    EXPECT_EQ(text->text(), "200");
    // The first running frame takes a second off at once.
    seconds(0.6);
    EXPECT_FALSE(timer->isPauseTime);
    EXPECT_EQ(text->text(), "199");
}

TEST_F(TimerTest, TheTimeIsUpAfterTheFullTimeAndTheCallbackRunsOnce) {
    int calls = 0;
    timer->setCallback([&] { ++calls; });
    timer->startTime();
    seconds(200.8);
    EXPECT_FALSE(timer->isTimeFinish);
    EXPECT_EQ(text->text(), "00");  // 0 seconds left is shown too
    EXPECT_EQ(calls, 0);
    seconds(0.4);
    EXPECT_TRUE(timer->isTimeFinish);
    EXPECT_EQ(text->text(), "00");
    EXPECT_EQ(calls, 1);
    seconds(5);
    EXPECT_EQ(calls, 1);
    // A restart clears the time-up state, but the callback never runs again.
    timer->startTime();
    EXPECT_FALSE(timer->isTimeFinish);
    seconds(202);
    EXPECT_TRUE(timer->isTimeFinish);
    EXPECT_EQ(calls, 1);
}

// However the frames come, 200 s on the clock take 200 s of game time,
// within a frame: from the moment the clock starts counting (a second after
// startTime) to the moment the time is up.
TEST_F(TimerTest, TheClockKeepsTimeAtAnyFrameRate) {
    struct Case {
        const char* name;
        std::vector<double> frames;  // frame lengths, repeated
    };
    const Case cases[] = {
        {"60 fps", {1.0 / 60}},
        {"30 fps", {1.0 / 30}},
        {"144 fps", {1.0 / 144}},
        {"uneven", {1.0 / 50, 1.0 / 90, 1.0 / 144, 1.0 / 30, 0.0123}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World w;
        GameObject* o = w.createObject("Clock");
        Timer* t = o->addComponent<Timer>();
        t->textTime = w.createObject("TextTime", o)->addComponent<engine::Text>();
        t->startTime();
        double now = 0, counting = -1, longest = 0;
        for (size_t i = 0; !t->isTimeFinish && now < 400; ++i) {
            double dt = c.frames[i % c.frames.size()];
            longest = std::max(longest, dt);
            w.step(dt);
            now += dt;
            if (counting < 0 && !t->isPauseTime) counting = now;
        }
        ASSERT_TRUE(t->isTimeFinish);
        ASSERT_GE(counting, 0.0);
        EXPECT_NEAR(now - counting, 200.0, longest + 1e-6) << "counting from " << counting << " s, up at " << now << " s";
    }
}

TEST_F(TimerTest, PausingFreezesTheClockAndItsReading) {
    timer->startTime();
    seconds(10.5);
    timer->pause();
    float s = timer->seconds, ms = timer->miliseconds;
    int played = timer->getSecondsPlayed();
    seconds(30);
    EXPECT_EQ(timer->seconds, s);
    EXPECT_EQ(timer->miliseconds, ms);
    EXPECT_EQ(timer->getSecondsPlayed(), played);
    EXPECT_EQ(played, 10);
    EXPECT_TRUE(log.contains("(timer.getSecondsToFinish() 10"));
}

TEST_F(TimerTest, APauseDuringTheStartPauseHoldsPastIt) {
    timer->startTime();
    seconds(0.5);
    timer->pause();
    seconds(3);
    EXPECT_TRUE(timer->isPauseTime);
    EXPECT_EQ(timer->getSecondsPlayed(), 0);
    // Only a new release runs it again.
    timer->startRoutine(timer->quitPause());
    seconds(1.5);
    EXPECT_FALSE(timer->isPauseTime);
    EXPECT_EQ(timer->getSecondsPlayed(), 1);
}

TEST_F(TimerTest, MinutesModeShowsMinutesSecondsAndHundredths) {
    timer->isSeconds = false;
    timer->timeSeconds = 125;
    timer->startTime();
    EXPECT_EQ(text->text(), "02:05:00");
    seconds(1.5);
    EXPECT_EQ(timer->minutes, 2);
    EXPECT_EQ(timer->seconds, 4);
    EXPECT_EQ(text->text().substr(0, 6), "02:04:");
    // Counting on: the seconds wrap while the minutes go down, never below zero.
    seconds(6);
    EXPECT_EQ(timer->minutes, 1);
    EXPECT_EQ(timer->seconds, 58);
}

TEST_F(TimerTest, AMinutesClockIsUpWhenMinutesAndSecondsReachZero) {
    timer->isSeconds = false;
    timer->timeSeconds = 3;
    int calls = 0;
    timer->setCallback([&] { ++calls; });
    timer->startTime();
    seconds(4.5);
    EXPECT_TRUE(timer->isTimeFinish);
    EXPECT_EQ(text->text(), "00:00:00");
    EXPECT_EQ(calls, 1);
    EXPECT_GE(timer->seconds, 0);
}

TEST_F(TimerTest, UpTimeAddsSecondsAndCarriesWholeMinutes) {
    timer->timeSeconds = 100;
    timer->resetTime();
    timer->upTime(15);
    EXPECT_EQ(timer->seconds, 115);

    timer->isSeconds = false;
    timer->minutes = 1;
    timer->seconds = 50;
    timer->upTime(30);
    EXPECT_EQ(timer->minutes, 2);
    EXPECT_EQ(timer->seconds, 20);
}

TEST_F(TimerTest, TheBarEmptiesAndTurnsRedOnceNearTheEnd) {
    timer->timeSeconds = 20;
    timer->changecolor = true;
    bar->color = engine::Color::white();
    timer->startTime();
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    seconds(10.5);  // 10 counted seconds after the pause: half the time left
    EXPECT_NEAR(bar->fillAmount, 0.5f, 1e-4);
    EXPECT_EQ(bar->color, engine::Color::white());
    seconds(9);  // 1 second left: below a tenth
    EXPECT_NEAR(bar->fillAmount, 0.05f, 1e-4);
    EXPECT_EQ(bar->color, ColorUtil::hexToColor("FF7676"));
    EXPECT_FALSE(timer->changecolor);
    // It stays red even if more time is given.
    timer->upTime(10);
    seconds(0.5);
    EXPECT_EQ(bar->color, ColorUtil::hexToColor("FF7676"));
}

TEST_F(TimerTest, AnUpgradeBarFillsAsTimePasses) {
    timer->timeSeconds = 10;
    timer->isUpgradeBar = true;
    timer->changecolor = true;
    timer->startTime();
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
    seconds(5.5);
    EXPECT_NEAR(bar->fillAmount, 0.5f, 1e-4);
    EXPECT_NE(bar->color, ColorUtil::hexToColor("FF7676"));
    seconds(5);
    EXPECT_EQ(bar->color, ColorUtil::hexToColor("FF7676"));
}

TEST_F(TimerTest, WithTheDisplayOffTheClockCountsUnseen) {
    timer->isUPDateTExtOrImage = false;
    text->setText("left over");
    timer->startTime();
    EXPECT_EQ(text->text(), "");
    EXPECT_FALSE(bar->gameObject().activeSelf());
    seconds(5.5);
    EXPECT_EQ(timer->seconds, 195);
    EXPECT_EQ(text->text(), "");
    EXPECT_EQ(timer->getSecondsPlayed(), 5);
}

TEST_F(TimerTest, ColoursGoToTheBarAndItsBackground) {
    timer->setBarColor(engine::Color::black());
    EXPECT_EQ(bar->color, engine::Color::black());
    engine::Color blue{0, 0, 1, 1};
    timer->setBackgroundColor(blue);
    EXPECT_EQ(bar->color, blue);  // the bar's own picture is the first one found
}

struct PointsCase {
    int maxPoints, timeSeconds, played, points;
};

TEST_F(TimerTest, PointsFallWithTheTimeTakenDownToAFloor) {
    const PointsCase cases[] = {
        {1000, 200, 0, 1000}, {1000, 200, 1, 995}, {1000, 200, 10, 950}, {1000, 200, 189, 55},
        {1000, 200, 190, 50}, {1000, 200, 250, 50}, {1000, 3, 2, 334},   {1000, 3, 3, 50},
        {1000, 0, 5, 1000},  // no time at all: a step of 0 costs nothing
        {10, 200, 0, 10},    // a step of 0 again (10 / 200)
    };
    for (const PointsCase& c : cases) {
        timer->timeSeconds = c.timeSeconds;
        timer->isSeconds = true;
        timer->seconds = float(c.timeSeconds - c.played);
        EXPECT_EQ(Points::get(*timer, c.maxPoints), c.points)
            << c.maxPoints << " points, " << c.timeSeconds << " s, played " << c.played;
    }
}

TEST_F(TimerTest, AnAnswerDuringThePauseEarnsFullPoints) {
    timer->startTime();
    seconds(0.5);
    timer->pause();
    EXPECT_EQ(Points::get(*timer, 1000), 1000);
}

TEST_F(TimerTest, TheFirstCountedSecondCostsAtOnce) {
    timer->startTime();
    seconds(1.1);
    timer->pause();
    EXPECT_EQ(Points::get(*timer, 1000), 995);
}

}  // namespace
