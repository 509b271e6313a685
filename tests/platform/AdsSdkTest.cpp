/*
 * Exercises the simulated adverts, interstitials and banners, in a test world whose clock the
 * tests move by hand. A test sets the fill rate and load time, asks for an advert, lets game time
 * pass and then compares the events raised with the objects found in the world. Settings have to
 * be in place before loadAd, and events are looked for only after time or frames have passed. Taps
 * go through the world, so they also show whether an advert covers the game beneath it.
 */
#include "platform/AdsSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "support/ServiceWorld.h"

using platform::AdsSdk;
using platform::InterstitialAd;
using testing_support::ServiceWorld;

namespace {

// Records the events of one advert by name.
struct EventLog {
    std::vector<std::string> events;
    // The handlers keep a pointer to this log, so it must stay at the same address for as long as
    // the advert can raise events.
    void watch(InterstitialAd& ad) {
        ad.onAdLoaded() += [this](const platform::AdSender&, const platform::AdEventArgs&) { events.push_back("loaded"); };
        ad.onAdFailedToLoad() += [this](const platform::AdSender&, const platform::AdEventArgs& a) {
            events.push_back("failed: " + a.message);
        };
        ad.onAdOpening() += [this](const platform::AdSender&, const platform::AdEventArgs&) { events.push_back("opening"); };
        ad.onAdClosed() += [this](const platform::AdSender&, const platform::AdEventArgs&) { events.push_back("closed"); };
    }
};

// The fill rate is a chance from 0 to 1: the tests use 1.0 for an advert that loads and 0.0 for
// one that fails, which keeps the outcome certain.
void loadSettings(ServiceWorld& sw, double fill, double seconds) {
    sw.settings([&](platform::Settings& s) {
        s.ads.interstitialFillRate = fill;
        s.ads.interstitialLoadSeconds = seconds;
    });
}

void loadBannerSettings(ServiceWorld& sw, double fill, double seconds) {
    sw.settings([&](platform::Settings& s) {
        s.ads.bannerFillRate = fill;
        s.ads.bannerLoadSeconds = seconds;
    });
}

}  // namespace

TEST(AdsSdk, InterstitialLoadsAfterTheConfiguredGameTime) {
    ServiceWorld sw;
    loadSettings(sw, 1.0, 2.0);
    InterstitialAd ad("unit");
    EventLog log;
    log.watch(ad);
    ad.loadAd(platform::AdRequest::Builder().addTestDevice("SIMULATOR").build());
    // The load takes 2.0 seconds: at 1.9 it is still pending, and 0.2 later, at 2.1, it is done.
    sw.seconds(1.9);
    EXPECT_FALSE(ad.isLoaded());
    sw.seconds(0.2);
    EXPECT_TRUE(ad.isLoaded());
    EXPECT_EQ(log.events, std::vector<std::string>{"loaded"});
    ASSERT_EQ(AdsSdk::log().requests.size(), 1u);
    EXPECT_EQ(AdsSdk::log().requests[0].testDevices(), std::vector<std::string>{"SIMULATOR"});
}

TEST(AdsSdk, NoFillAndAnEmptyUnitIdFailToLoad) {
    ServiceWorld sw;
    loadSettings(sw, 0.0, 0.1);
    // Both adverts fail under a fill rate of 0, so the differing messages show that the empty id
    // is reported as its own reason and not as a missing fill.
    InterstitialAd noFill("unit");
    InterstitialAd noId("");
    EventLog a, b;
    a.watch(noFill);
    b.watch(noId);
    noFill.loadAd({});
    noId.loadAd({});
    sw.seconds(0.3);
    EXPECT_FALSE(noFill.isLoaded());
    EXPECT_EQ(a.events, std::vector<std::string>{"failed: No fill"});
    EXPECT_EQ(b.events, std::vector<std::string>{"failed: Invalid ad unit id"});
}

TEST(AdsSdk, ShownAdvertIsAnOverlayThatOpensThenClosesByItsButton) {
    ServiceWorld sw;
    loadSettings(sw, 1.0, 0.1);
    InterstitialAd ad("unit");
    EventLog log;
    log.watch(ad);
    ad.loadAd({});
    sw.seconds(0.2);
    ad.show();
    EXPECT_FALSE(ad.isLoaded()) << "an interstitial shows once";
    EXPECT_EQ(log.events, std::vector<std::string>{"loaded"}) << "opening comes on a later frame";
    // Opening is raised by the world's update and not within show(), so one frame has to pass.
    sw.frames(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opening"}));
    engine::GameObject* close = sw.world().findObject("ButtonAdClose");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(sw.world().tapObject(*close).pressed);
    // The tap only asks for the close; the event and the removal of the overlay are checked after
    // frames have run.
    sw.frames(2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_EQ(sw.world().findObject(AdsSdk::ADVERT_OVERLAY), nullptr);
    EXPECT_EQ(AdsSdk::log().interstitialShows, 1);
}

TEST(AdsSdk, AdvertCoversTheGameAndOutlivesItsAdvertObject) {
    ServiceWorld sw;
    // Registered as a scene so that it can be loaded a second time while the advert is showing.
    sw.world().registerScene("Game", [](engine::World& w) {
        engine::GameObject* b = w.createObject("ButtonPlay");
        b->size(300, 300);
        b->addComponent<engine::Image>();
        b->addComponent<engine::Button>();
    });
    sw.world().loadScene("Game");
    loadSettings(sw, 1.0, 0.1);
    // Held by pointer so that the handler below can destroy the advert in the middle of its own
    // event. The overlay must therefore not depend on this object.
    auto ad = std::make_unique<InterstitialAd>("unit");
    // As the game does: the opening handler drops the advert that raised it.
    ad->onAdOpening() += [&](const platform::AdSender&, const platform::AdEventArgs&) { ad.reset(); };
    ad->loadAd({});
    sw.seconds(0.2);
    ad->show();
    sw.frames(2);
    EXPECT_EQ(ad, nullptr);
    engine::GameObject* play = sw.world().findObject("ButtonPlay");
    EXPECT_FALSE(sw.world().tapObject(*play).pressed) << "the advert covers the game";
    // Loading the scene again replaces its objects, so the play pointer from above must not be
    // used from here on.
    sw.world().loadScene("Game");
    sw.frames(1);
    engine::GameObject* close = sw.world().findObject("ButtonAdClose");
    ASSERT_NE(close, nullptr) << "the advert stays across a scene change";
    EXPECT_TRUE(sw.world().tapObject(*close).pressed);
    sw.frames(2);
    // Looked up afresh, since the button belongs to the newly loaded scene. With the advert
    // closed, the tap reaches it again.
    EXPECT_TRUE(sw.world().tapObject(*sw.world().findObject("ButtonPlay")).pressed);
}

TEST(AdsSdk, DestroyedAdvertRaisesNothingMore) {
    ServiceWorld sw;
    loadSettings(sw, 1.0, 0.1);
    InterstitialAd ad("unit");
    EventLog log;
    log.watch(ad);
    ad.loadAd({});
    // Comes before the 0.1 seconds of loading are over, so the pending load has to be dropped and
    // not merely ignored once finished.
    ad.destroy();
    sw.seconds(0.3);
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(ad.isLoaded());
    // After destroy() this does nothing: no overlay appears.
    ad.show();
    EXPECT_EQ(sw.world().findObject(AdsSdk::ADVERT_OVERLAY), nullptr);
}

TEST(AdsSdk, FillRateIsAChance) {
    ServiceWorld sw;
    AdsSdk::reset(7);
    int filled = 0;
    // A rate of 0.25 over 2000 draws gives 500 on average with a standard deviation of about 19,
    // so the limits of 400 and 600 leave some five deviations on either side.
    for (int i = 0; i < 2000; ++i) filled += AdsSdk::drawFill(0.25) ? 1 : 0;
    EXPECT_GT(filled, 400);
    EXPECT_LT(filled, 600);
}

TEST(AdsSdk, BannerAppearsWhenLoadedAndFollowsShowAndHide) {
    ServiceWorld sw;
    loadBannerSettings(sw, 1.0, 0.1);
    platform::BannerView banner("unit", platform::AdSize::SmartBanner, platform::AdPosition::Top);
    int loaded = 0, opened = 0, closed = 0;
    banner.onAdLoaded() += [&](const platform::AdSender& s, const platform::AdEventArgs&) {
        EXPECT_EQ(s.kind, platform::AdKind::Banner);
        ++loaded;
    };
    banner.onAdOpening() += [&](const platform::AdSender&, const platform::AdEventArgs&) { ++opened; };
    banner.onAdClosed() += [&](const platform::AdSender&, const platform::AdEventArgs&) { ++closed; };
    banner.loadAd({});
    EXPECT_FALSE(banner.isVisible());
    sw.seconds(0.2);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(banner.isVisible());
    engine::GameObject* strip = sw.world().findObject(AdsSdk::BANNER_OBJECT);
    ASSERT_NE(strip, nullptr);
    // Canvas y grows upwards from the bottom, so a strip at the top has its upper edge, y + h, at
    // the canvas height.
    EXPECT_FLOAT_EQ(strip->canvasRect().y + strip->canvasRect().h, engine::CANVAS_HEIGHT) << "at the top";
    EXPECT_TRUE(sw.world().tapObject(*strip).pressed);
    // One tap on the banner raises both events, opening and closed, within these frames.
    sw.frames(2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    banner.hide();
    EXPECT_FALSE(banner.isVisible());
    // Brings the banner back without a second loadAd, so hide() keeps the loaded advert.
    banner.show();
    EXPECT_TRUE(banner.isVisible());
    banner.destroy();
    sw.frames(1);
    EXPECT_EQ(sw.world().findObject(AdsSdk::BANNER_OBJECT), nullptr);
}

// Banners keep their own fill rate and load time: a banner that never fills
// beside interstitials that always do, and the other way round.
TEST(AdsSdk, BannersFillAtTheirOwnRateAfterTheirOwnTime) {
    // The two cases mirror each other, so a rate read from the wrong kind of advert fails in both.
    struct Case {
        double bannerFill, interstitialFill;
        bool bannerLoads, interstitialLoads;
    };
    for (Case c : {Case{0.0, 1.0, false, true}, Case{1.0, 0.0, true, false}}) {
        // Adds the banner's rate to a failure message, so that it tells which case failed.
        SCOPED_TRACE(c.bannerFill);
        ServiceWorld sw;
        loadSettings(sw, c.interstitialFill, 0.1);
        // The banner takes 0.5 seconds and the interstitial 0.1. After 0.3 seconds only the
        // interstitial has its result; after 0.6 the banner has one too.
        loadBannerSettings(sw, c.bannerFill, 0.5);
        platform::BannerView banner("unit", platform::AdSize::SmartBanner, platform::AdPosition::Bottom);
        platform::InterstitialAd interstitial("unit");
        int bannerLoaded = 0, bannerFailed = 0;
        banner.onAdLoaded() += [&](const platform::AdSender&, const platform::AdEventArgs&) { ++bannerLoaded; };
        banner.onAdFailedToLoad() += [&](const platform::AdSender&, const platform::AdEventArgs&) { ++bannerFailed; };
        banner.loadAd({});
        interstitial.loadAd({});
        sw.seconds(0.3);
        EXPECT_EQ(interstitial.isLoaded(), c.interstitialLoads);
        // The sum covers both outcomes: neither success nor failure may be reported early.
        EXPECT_EQ(bannerLoaded + bannerFailed, 0) << "the banner is still loading";
        sw.seconds(0.3);
        EXPECT_EQ(bannerLoaded, c.bannerLoads ? 1 : 0);
        EXPECT_EQ(bannerFailed, c.bannerLoads ? 0 : 1);
        EXPECT_EQ(banner.isVisible(), c.bannerLoads);
        if (c.bannerLoads) {
            engine::GameObject* strip = sw.world().findObject(AdsSdk::BANNER_OBJECT);
            ASSERT_NE(strip, nullptr);
            EXPECT_FLOAT_EQ(strip->canvasRect().y, 0) << "along the bottom";
            EXPECT_FLOAT_EQ(strip->canvasRect().h, AdsSdk::BANNER_HEIGHT);
        }
    }
}
