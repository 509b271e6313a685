#pragma once
// Asks the player to rate the app in the store, once the menu has been
// started often enough (8 times) over long enough (2 days since the first
// counted start), and never in a menu start where the remote message dialog
// opened. "Rate now" opens the store page and ends the asking for good; "no
// thanks" starts the count of starts again.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

class DialogRateUs : public engine::Component {
public:
    engine::Ref<engine::GameObject> body;
    engine::Ref<engine::Button> buttonRateNow;
    engine::Ref<engine::Button> buttonNoThanks;
    int DAYS_UNTIL_PROMPT = 2;
    int LAUNCH_UNTIL_PROMPT = 8;
    // 1970-01-01 00:00:00 UTC, as Unix seconds.
    static constexpr int64_t UnixEpoch = 0;

    static inline const std::string DONT_SHOW_AGAIN = "dontShowAgainRate2";
    static inline const std::string FIRTS_LAUNCH = "FirtsLaunch";
    static inline const std::string LAUNCH_COUNT = "LaunchCount1";

    // The prompt decision, after every component of the scene was created
    // (so after the remote message dialog took its decision).
    void start() override;

    // Whole seconds since UnixEpoch, UTC (seconds, whatever the name says).
    static int64_t GetCurrentUnixTimestampMillis();
    int64_t daysToMilis() const;
    static bool isDontShowAgain();
    static void dontShowAgain();
    static float getFirtsLaunch();
    static void saveFirtsLaunch();
    static int getLaunchCount();
    static void saveLaunchCount(int count);
    static void upLaunchCount();

    void onRateNow();
    void onNoThanks();
    // The back key: the dialog goes without a choice, so it asks again at the next start.
    void onBack();
    // Called once the dialog is open (the scene may animate it).
    std::function<void()> onOpened;

private:
    void open();
    void closeBody();
};
