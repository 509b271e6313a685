#pragma once
// The banner advert the screens carry. One banner lives for the whole
// process and stays on screen across scene changes once it has loaded; a
// screen that wants none (loadFirst false) takes it away, and so does a
// debug build (the log switch on) or an ad-free one ("isAdmob" 0).

#include <memory>

#include "engine/Component.h"
#include "platform/AdsSdk.h"

class AdmobSmall : public engine::Component {
public:
    static inline std::unique_ptr<platform::BannerView> bannerView;
    // Along the top edge (true) or the bottom one (false).
    bool isTop = false;
    // False: this screen shows no banner.
    bool loadFirst = true;
    static inline bool isLoaded = false;

    void start() override;

    static void removeBanner();
    static void showBanner();
    void RequestBanner();

    // The banner's events. They come after the screen that asked may be gone,
    // so they work on the shared state alone.
    static void HandleAdLoaded(const platform::AdSender& sender, const platform::AdEventArgs& args);
    static void HandleAdFailedToLoad(const platform::AdSender& sender, const platform::AdEventArgs& args);
    // A closed banner makes way for a fresh one at the same edge.
    static void HandleAdClosed(const platform::AdSender& sender, const platform::AdEventArgs& args);

    // The banner ad unit id of this platform ("" off Android and iOS).
    static std::string adUnitId();
    // Process start again (tests).
    static void resetStatics();

private:
    static void requestBanner(bool top);
};
