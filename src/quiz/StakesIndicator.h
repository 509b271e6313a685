#pragma once
// What a right answer would earn now: the points of the running clock
// (1000 down to the floor of 50) as a number and as a bar that shrinks with
// them, turning red in the clock's last tenth. The clock's own display stays
// off; this reads the same clock the score is taken from, so the player
// sees why an answer earned 875 and not 995.
//
// It also keeps whether the last game ended because the clock ran out, for
// the end screen.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Ui.h"
#include "quiz/Timer.h"

class StakesIndicator : public engine::Component {
public:
    engine::Ref<Timer> timer;
    engine::Ref<engine::Text> textStakes;
    engine::Ref<engine::Image> barStakes;
    engine::Color colorNormal = engine::Color::white();
    engine::Color colorRed = engine::Color::rgb(0xFF4545);
    // The points of an answer at full time.
    int maxPoints = 1000;

    // The player may hide the indicator ("1" or absent: shown).
    static inline const std::string SHOW_KEY = "show_stakes";
    static bool isShown();
    static void setShown(bool shown);

    // Whether the game that just ended ran out of time.
    static inline const std::string TIME_UP_KEY = "game_time_up";
    static void saveTimeUp(bool timeUp);
    static bool isTimeUp();

    void onEnable() override;
    void update() override;

    // The number on screen now (tests).
    int shownPoints() const { return shown_; }

private:
    int shown_ = -1;
    float lastSeconds_ = 0, lastMinutes_ = 0;
};
