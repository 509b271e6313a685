/*
 * Keeps a full-screen advert requested ahead of need and shows it on demand, with a rewarded video
 * as the fallback. The first component to awake with adverts enabled becomes the shared instance,
 * kept across scene changes. The static entry points go through it: showInterstitial waits for
 * nextTimeAd, showInterstitialOneTime checks isShowed, and showInterstitialSure updates both.
 */
#include "ads/FullBanner.h"

#include <array>
#include <charconv>

#include "ads/Admob.h"
#include "device/Platform.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/RewardedVideoService.h"
#include "quiz/AppParams.h"
#include "quiz/Logs.h"

namespace {
// Shortest decimal form that reads back as the same number.
std::string decimal(double value) {
    std::array<char, 64> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return ec == std::errc() ? std::string(buf.data(), end) : std::to_string(value);
}
}  // namespace

void FullBanner::awake() {
    if (!Admob::isAdmob()) return;
    if (!instance) {
        instance = this;
        engine::World::current().dontDestroyOnLoad(&gameObject());
        LoadInterstitialAdmob();
    } else if (instance.get() != this) {
        // A later copy removes its own object and never requests an advert, so the first instance
        // stays the shared one.
        engine::World::current().destroy(&gameObject());
    }
}

void FullBanner::onDestroy() {
    if (interstitial) interstitial->destroy();
    interstitial.reset();
}

std::string FullBanner::adUnitId() {
    if (Platform::isAndroid()) return AppParams::admobAndroidFullid;
    if (Platform::isIPhone()) return AppParams::admobIphoneFullid;
    return "";
}

void FullBanner::LoadInterstitialAdmob() {
    std::string id = adUnitId();
    if (interstitial) {
        interstitial->destroy();
        interstitial.reset();
    }
    if (id.empty()) return;
    interstitial = std::make_unique<platform::InterstitialAd>(id);
    // The handler holds a Ref, not a bare this, and does nothing if the component has gone when
    // the event comes.
    engine::Ref<FullBanner> self = this;
    interstitial->onAdOpening() += [self](const platform::AdSender& sender, const platform::AdEventArgs& args) {
        if (FullBanner* fb = self.get()) fb->HandleInterstitialOpened(sender, args);
    };
    interstitial->loadAd(Admob::createAdRequest());
}

void FullBanner::HandleInterstitialOpened(const platform::AdSender&, const platform::AdEventArgs&) {
    // The advert on screen no longer needs its object; the next one loads
    // while the player looks at this one.
    LoadInterstitialAdmob();
}

bool FullBanner::isAdmobReady() {
    if (interstitial && interstitial->isLoaded()) return true;
    // An advert that isn't loaded yet is replaced by a new request, and this call still reports
    // false.
    LoadInterstitialAdmob();
    return false;
}

void FullBanner::showInterstitialSure() {
    if (!Admob::isAdmob()) return;
    // The flag and the delay change only on a branch that shows something, so if neither advert is
    // ready a later call can try again.
    if (isAdmobReady()) {
        isShowed = true;
        AddTime(SECONDS_AFTER_ADMOB);
        interstitial->show();
    } else if (platform::RewardedVideoService::isReady()) {
        isShowed = true;
        AddTime(SECONDS_AFTER_KESTRA);
        platform::RewardedVideoService::show();
    }
}

void FullBanner::AddTime(int seconds) { nextTimeAd = engine::World::current().clock().utcNowSeconds() + seconds; }

bool FullBanner::HaPassatTemps() {
    // The moment itself doesn't count as passed: AddTime(30) at 1000 stores 1030, so 1030 gives 0
    // and false, and 1031 gives 1 and true.
    double elapsed = engine::World::current().clock().utcNowSeconds() - nextTimeAd;
    bool passed = elapsed > 0;
    Logs::info(std::string("Sha de mostrar anunci: ") + (passed ? "True" : "False") + " tempspassat: " +
               decimal(elapsed));
    return passed;
}

void FullBanner::showInterstitial() {
    if (FullBanner* fb = instance.get())
        if (HaPassatTemps()) fb->showInterstitialSure();
}

void FullBanner::showInterstitialOneTime() {
    // An advert shown through showInterstitial sets isShowed too, so it also uses up this one.
    if (FullBanner* fb = instance.get())
        if (!isShowed) fb->showInterstitialSure();
}

void FullBanner::resetStatics() {
    nextTimeAd = SMALLEST_DATE;
    instance = nullptr;
    isShowed = false;
}
