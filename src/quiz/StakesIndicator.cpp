/*
 * Turns the linked clock's reading into a number and a bar, redrawn only when that reading moves,
 * and keeps two flags in PlayerPrefs. shown_ starts at -1, which forces the first drawing even if
 * the clock already reads 0.
 */
#include "quiz/StakesIndicator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"

bool StakesIndicator::isShown() { return engine::PlayerPrefs::GetInt(SHOW_KEY, 1) != 0; }
void StakesIndicator::setShown(bool shown) { engine::PlayerPrefs::SetInt(SHOW_KEY, shown ? 1 : 0); }

void StakesIndicator::saveTimeUp(bool timeUp) { engine::PlayerPrefs::SetInt(TIME_UP_KEY, timeUp ? 1 : 0); }
bool StakesIndicator::isTimeUp() { return engine::PlayerPrefs::GetInt(TIME_UP_KEY, 0) != 0; }

void StakesIndicator::onEnable() {
    // Read on enabling only: setShown() by itself does not hide an indicator already on screen.
    if (!isShown()) gameObject().setActive(false);
}

void StakesIndicator::update() {
    Timer* t = timer.get();
    if (!t) return;
    // The clock changes its reading once a second: the points are asked for
    // then (Points::get logs each reading in debug builds), not every frame.
    if (t->seconds == lastSeconds_ && t->minutes == lastMinutes_ && shown_ >= 0) return;
    lastSeconds_ = t->seconds;
    lastMinutes_ = t->minutes;
    shown_ = Points::get(*t, maxPoints);
    // With 200 seconds in all, 20 left give 0.1 and the normal colour, 19 give 0.095 and red.
    float left = t->timeSeconds > 0 ? std::clamp(t->seconds / float(t->timeSeconds), 0.0f, 1.0f) : 0;
    engine::Color c = left < 0.1f ? colorRed : colorNormal;
    if (auto* text = textStakes.get()) {
        text->setText(std::to_string(shown_));
        text->color = c;
    }
    if (auto* bar = barStakes.get()) {
        bar->fillAmount = std::clamp(float(shown_) / float(maxPoints), 0.0f, 1.0f);
        bar->color = c;
    }
}
