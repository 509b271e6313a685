#pragma once
// The end-of-game interstitial advert. One FullBanner lives across scene
// changes (the first one created with adverts enabled; later copies remove
// their own object) and shows at most one advert per pause: 40 seconds after
// an interstitial, 80 after the rewarded video it falls back to when no
// interstitial is loaded.
//
// NOTE: the component keeps its whole root object alive across scenes, so it
// belongs on a root object of its own.

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/AdsSdk.h"

class FullBanner : public engine::Component {
public:
    std::unique_ptr<platform::InterstitialAd> interstitial;
    // Earliest time of the next end-of-game advert, UTC seconds since 1970;
    // the smallest date at process start, so the first request always passes.
    static constexpr double SMALLEST_DATE = -62135596800.0;  // 0001-01-01T00:00:00Z
    static inline double nextTimeAd = SMALLEST_DATE;
    static constexpr int SECONDS_AFTER_ADMOB = 40;
    static constexpr int SECONDS_AFTER_KESTRA = 80;
    static inline engine::Ref<FullBanner> instance;
    // An advert was shown by this class since the process started.
    static inline bool isShowed = false;

    void awake() override;
    void onDestroy() override;

    // At the end of a game, when the pause allows it.
    static void showInterstitial();
    // Only while no advert has been shown in this process; the pause is not asked.
    static void showInterstitialOneTime();

    void HandleInterstitialOpened(const platform::AdSender& sender, const platform::AdEventArgs& args);
    void LoadInterstitialAdmob();
    bool isAdmobReady();
    void showInterstitialSure();
    static void AddTime(int seconds);
    // True once the pause is over; logs the seconds passed since it ended.
    static bool HaPassatTemps();

    // The interstitial ad unit id of this platform ("" off Android and iOS).
    static std::string adUnitId();
    // Process start again (tests).
    static void resetStatics();
};
