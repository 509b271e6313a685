#include "quiz/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "quiz/Logs.h"
#include "ui/ColorUtil.h"

namespace {
// NOTE: the hundredths are counted down in steps of a frame's length, which
// end a hair above zero as often as below it; without this tolerance every
// other second would take a frame more and the clock would fall behind (3
// seconds in 200 at 60 frames a second). They are counted in double: in
// float, with what a frame overshoots carried into the next second, the
// rounding of 12000 steps adds up to a frame late in 200 seconds.
constexpr float SECOND_OVER = 1e-3f;

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}
}  // namespace

void Timer::startTime() {
    resetTime();
    startRoutine(quitPause());
}

engine::Routine Timer::quitPause() {
    co_await engine::waitSeconds(1);
    isPauseTime = false;
}

void Timer::resetTime() {
    isTimeFinish = false;
    if (isSeconds) {
        seconds = float(timeSeconds);
    } else {
        minutes = float(timeSeconds / 60);
        seconds = float(timeSeconds % 60);
    }
    miliseconds = 0;
    hundredthsLeft_ = 0;
    refreshDisplay();
}

int Timer::getSecondsPlayed() {
    int played = int(double(timeSeconds) - (double(minutes) * 60.0 + double(seconds)));
    Logs::info("(timer.getSecondsToFinish() " + std::to_string(played));
    return played;
}

void Timer::upTime(int secondsUp) {
    seconds += float(secondsUp);
    if (!isSeconds && seconds > 60) {
        int whole = int(seconds) / 60;
        minutes += float(whole);
        seconds = std::fmod(seconds, 60.0f);
    }
}

void Timer::setBarColor(const engine::Color& c) {
    if (auto* bar = timeBar.get()) bar->color = c;
}

void Timer::setBackgroundColor(const engine::Color& c) {
    auto* bar = timeBar.get();
    if (!bar) return;
    if (auto* img = bar->gameObject().getComponentInChildren<engine::Image>(true)) img->color = c;
}

void Timer::timeUp() {
    isTimeFinish = true;
    if (auto* t = textTime.get()) t->setText(isSeconds ? "00" : "00:00:00");
}

void Timer::update() {
    if (!isPauseTime) {
        if (hundredthsLeft_ <= SECOND_OVER) {
            // A second has passed.
            if (!isSeconds && seconds <= 0) {
                if (minutes <= 0) {
                    // NOTE: a minutes clock is up when minutes and seconds both
                    // reach 0; counting on would wrap to -1:59.
                    if (!isTimeFinish) timeUp();
                    isPauseTime = true;
                } else {
                    minutes -= 1;
                    seconds = 59;
                }
            } else if (seconds >= 0) {
                seconds -= 1;
            }
            // What the last frame ran past the second belongs to the next
            // one: starting it afresh at 100 would lose up to a frame a
            // second whenever frames come unevenly (almost a second in 200).
            if (!isPauseTime) hundredthsLeft_ += 100;
        }
        if (!isPauseTime) {
            hundredthsLeft_ -= 100.0 * engine::World::current().time().deltaTime;
            miliseconds = float(hundredthsLeft_);
            refreshDisplay();
        }
    }
    if (seconds < 0 && !isTimeFinish) timeUp();
    if (callback && isTimeFinish && !enterFinish) {
        enterFinish = true;
        callback();
    }
}

void Timer::refreshDisplay() {
    auto* text = textTime.get();
    auto* bar = timeBar.get();
    if (!isUPDateTExtOrImage) {
        if (text) text->setText("");
        if (bar) bar->gameObject().setActive(false);
        return;
    }
    if (text) {
        // A clock that is up stays at "00" rather than showing -1.
        if (isSeconds)
            text->setText(twoDigits(int(std::max(seconds, 0.0f))));
        else
            text->setText(twoDigits(int(minutes)) + ":" + twoDigits(int(seconds)) + ":" +
                          twoDigits(int(std::fabs(miliseconds))));
    }
    if (!bar) return;
    float fill;
    bool red;
    float total = timeSeconds > 0 ? float(timeSeconds) : 1.0f;
    if (isUpgradeBar) {
        fill = std::clamp((float(timeSeconds) - seconds) / total, 0.0f, 1.0f);
        red = fill > 0.9f;
    } else {
        fill = std::clamp(seconds / total, 0.0f, 1.0f);
        red = fill < 0.1f;
    }
    bar->fillAmount = fill;
    if (changecolor && red) {
        changecolor = false;
        setBarColor(ColorUtil::hexToColor(redColor));
    }
}

int Points::get(Timer& t, int maxPoints) {
    int played = t.getSecondsPlayed();
    int step = t.timeSeconds != 0 ? maxPoints / t.timeSeconds : 0;
    int points = maxPoints - step * played;
    double floor = maxPoints * 0.05;
    if (floor > points) return int(floor);
    return points;
}
