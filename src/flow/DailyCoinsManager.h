#pragma once
// Once per calendar day the player gets a gift of coins: a toast with the
// message and a burst of coins flying into the coin label.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "flow/CoinAward.h"

class DailyCoinsManager : public engine::Component {
public:
    static constexpr int COINS_TO_UP_AT_START = 10;
    static inline int coinsToUp = COINS_TO_UP_AT_START;
    static void resetStatics() { coinsToUp = COINS_TO_UP_AT_START; }
    static inline const std::string DAILY_COINS = "dailyCoins";
    static inline const std::string TOAST_TEMPLATE = "CanvasToastDailyCoins";

    engine::Ref<engine::GameObject> coinsUpMeter;
    int finishCoins = 0;

    void onEnable() override;
    void onDisable() override;

    // The stored day of the last gift; 0 ("never") when the stored text is
    // not a plausible day: not a number, not a midnight, or further than
    // MAX_DAYS_AHEAD days after today.
    static int64_t getTicks();
    static constexpr int64_t MAX_DAYS_AHEAD = 366;
    static void saveTicks();
    // Ticks of the local midnight that starts today.
    static int64_t todayTicks();
    void showToast(const std::string& text, float seconds);

    // The gift being handed out (what is still owed of it), for tests.
    const CoinAwardRef& award() const { return award_; }

private:
    engine::Routine removeToasts(float seconds);
    // The gift is shown once no dialog or prompt of the outside services
    // lies over the menu, so the player sees it land.
    engine::Routine showWhenInView(std::string text, float seconds);
    CoinAwardRef award_;
};
