#pragma once
// Parameters of the build that the game code reads as statics: preference
// key names whose change triggers a one-time action, and the advert unit ids
// of the settings.

#include <string>

namespace platform { struct Settings; }

class AppParams {
public:
    // Renaming this key refreshes the installed question database once.
    static constexpr const char* DELETE_DBB_NAME = "DELETE_DBB_24";
    static inline std::string deleteDBB = DELETE_DBB_NAME;
    // Preference key of the first-run coins flag (0 until granted, then 1).
    static constexpr const char* FIRTS_TIME_COINS_NAME = "firts_time_coins_1";
    static inline std::string firtsTimeCoins = FIRTS_TIME_COINS_NAME;

    // Advert unit ids, one per platform (from the settings).
    static std::string admobAndroidFullid;   // interstitial, Android
    static std::string admobIphoneFullid;    // interstitial, iOS
    static std::string admobAndroidSmallid;  // banner, Android
    static std::string admobIphoneSmallid;   // banner, iOS

    // Takes the ad unit ids from these settings (after a settings file was loaded).
    static void applySettings(const platform::Settings& settings);
    // Back to the built-in names and the current settings (tests).
    static void reset();
};
