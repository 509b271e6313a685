#pragma once
// A count-down clock: counts seconds down frame by frame, can show the time
// left as text and as a bar that turns red near the end, can be paused, and
// calls a callback once when the time is up. The game screen uses it with its
// display off, as a stopwatch whose reading lowers the points of an answer.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

class Timer : public engine::Component {
public:
    float minutes = 0;
    float seconds = 0;
    float miliseconds = 0;
    bool isTimeFinish = false;
    bool isPauseTime = true;
    int timeSeconds = 200;
    engine::Ref<engine::Text> textTime;
    engine::Ref<engine::Image> timeBar;
    bool changecolor = false;
    bool isSeconds = true;
    bool isUpgradeBar = false;
    std::string redColor = "FF7676";
    bool isUPDateTExtOrImage = true;
    std::function<void()> callback;
    bool enterFinish = false;

    void setCallback(std::function<void()> cb) { callback = std::move(cb); }
    // Restarts from the full time; the clock runs after a 1-second pause.
    void startTime();
    engine::Routine quitPause();
    void resetTime();
    // A pause holds until the clock is released again: a release still
    // pending from startTime() must not run the clock on behind it.
    void pause() {
        isPauseTime = true;
        stopAllRoutines();
    }
    int getSecondsPlayed();
    void upTime(int secondsUp);
    void setBarColor(const engine::Color& c);
    void setBackgroundColor(const engine::Color& c);

    void update() override;

private:
    // The hundredths left of the current second, exactly; `miliseconds` shows them.
    double hundredthsLeft_ = 0;
    void refreshDisplay();
    void timeUp();
};

// The points of an answer from the time the player took.
class Points {
public:
    static int get(Timer& t, int maxPoints);
};
