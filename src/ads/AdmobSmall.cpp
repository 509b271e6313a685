/*
 * Keeps one static banner in step with the screen that has just started. The start method either
 * removes it or, when none is loaded, requests one. The banner's events then set isLoaded, which
 * decides both whether showBanner shows it and whether a new request may go out.
 */
#include "ads/AdmobSmall.h"

#include "ads/Admob.h"
#include "device/Platform.h"
#include "quiz/AppParams.h"
#include "quiz/Logs.h"

void AdmobSmall::start() {
    if (!Admob::isAdmob() || Logs::isDebug || !loadFirst) {
        removeBanner();
        return;
    }
    // A banner loaded on an earlier screen simply stays.
    if (!isLoaded) RequestBanner();
}

std::string AdmobSmall::adUnitId() {
    if (Platform::isAndroid()) return AppParams::admobAndroidSmallid;
    if (Platform::isIPhone()) return AppParams::admobIphoneSmallid;
    return "";
}

void AdmobSmall::RequestBanner() { requestBanner(isTop); }

void AdmobSmall::requestBanner(bool top) {
    std::string id = adUnitId();
    if (isLoaded || id.empty()) return;
    // A banner that is still loading or has failed gets past the check above, so it is taken down
    // before its replacement is made.
    removeBanner();
    auto position = top ? platform::AdPosition::Top : platform::AdPosition::Bottom;
    bannerView = std::make_unique<platform::BannerView>(id, platform::AdSize::SmartBanner, position);
    bannerView->onAdLoaded() += HandleAdLoaded;
    bannerView->onAdFailedToLoad() += HandleAdFailedToLoad;
    bannerView->onAdClosed() += HandleAdClosed;
    bannerView->loadAd(Admob::createAdRequest());
}

void AdmobSmall::HandleAdLoaded(const platform::AdSender&, const platform::AdEventArgs&) {
    isLoaded = true;
    showBanner();
}

void AdmobSmall::HandleAdFailedToLoad(const platform::AdSender&, const platform::AdEventArgs& args) {
    Logs::info("Banner not loaded: " + args.message);
    isLoaded = false;
    showBanner();
}

void AdmobSmall::HandleAdClosed(const platform::AdSender&, const platform::AdEventArgs&) {
    // The edge is read first because requestBanner drops the old banner, and isLoaded must be
    // false or that call would return at once. With no banner, top is false, which means the
    // bottom edge.
    bool top = bannerView && bannerView->position() == platform::AdPosition::Top;
    isLoaded = false;
    requestBanner(top);
}

void AdmobSmall::removeBanner() {
    isLoaded = false;
    if (!bannerView) return;
    bannerView->hide();
    bannerView->destroy();
    bannerView.reset();
}

void AdmobSmall::showBanner() {
    if (bannerView && isLoaded) bannerView->show();
}

void AdmobSmall::resetStatics() { removeBanner(); }
