/*
 * Checks when a full-screen advert is shown at the end of a game, what stands in for it and how
 * long the pause after it lasts. FullBanner keeps its instance, the shown flag and the pause in
 * statics, so the tests call static functions and then read the SDK's log. Two kinds of time
 * matter: game time, moved by seconds() and frames(), lets adverts load and events arrive, while
 * the wall clock, moved by later(), runs down the pause. A test that changes fill rates, devices
 * or the advert switch does so before start(), since the first request is made there.
 */
#include "ads/FullBanner.h"

#include <gtest/gtest.h>

#include "ads/Admob.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "platform/AdsSdk.h"
#include "platform/RewardedVideoService.h"
#include "quiz/AppParams.h"
#include "quiz/Logs.h"
#include "support/LogCapture.h"
#include "support/ServiceWorld.h"

using platform::AdsSdk;
using testing_support::ServiceWorld;

namespace {

// An Android game whose interstitials fill after half a second, on a clock
// that the test moves.
class FullBannerTest : public ::testing::Test {
protected:
    ServiceWorld sw{engine::RuntimePlatform::Android};

    void SetUp() override {
        sw.settings([](platform::Settings& s) {
            s.ads.interstitialFillRate = 1.0;
            s.ads.interstitialLoadSeconds = 0.5;
        });
        AppParams::admobAndroidFullid = "android-interstitial";
        AppParams::admobIphoneFullid = "ios-interstitial";
        // A fixed starting time keeps the pause arithmetic independent of the machine's clock.
        sw.world().clock().setLocal({2026, 3, 1, 12, 0, 0});
        sw.world().registerScene("MainScene", [](engine::World& w) {
            w.createObject("FullBanner")->addComponent<FullBanner>();
        });
        // Has no FullBanner of its own, so an advert shown here must come from one that survived
        // the scene change.
        sw.world().registerScene("FinishScene", [](engine::World& w) { w.createObject("CanvasFinish"); });
    }
    void TearDown() override { AppParams::reset(); }

    // Opens the first scene and lets the first interstitial load.
    void start() {
        sw.world().loadScene("MainScene");
        sw.seconds(0.6);
    }
    // Moves the wall clock on without spending game time.
    void later(int seconds) {
        engine::DateTime now = sw.world().clock().localNow();
        // Goes through Unix seconds so that adding 3600 carries into the hour, or into the next
        // day, without special cases.
        sw.world().clock().setLocal(engine::civilFromUnixSeconds(engine::unixSecondsOf(now) + seconds));
    }
    void closeAdvert() {
        // With no advert open there is no close button, and the call merely lets a frame pass.
        if (engine::GameObject* close = sw.world().findObject("ButtonAdClose")) sw.world().tapObject(*close);
        sw.frames(1);
    }
    int shows() const { return AdsSdk::log().interstitialShows; }
};

}  // namespace

TEST_F(FullBannerTest, TheFirstEndOfGameAdvertOfAProcessAlwaysShows) {
    start();
    ASSERT_TRUE(FullBanner::instance);
    FullBanner::showInterstitial();
    EXPECT_EQ(shows(), 1);
    EXPECT_TRUE(FullBanner::isShowed);
    EXPECT_NE(sw.world().findObject(AdsSdk::ADVERT_OVERLAY), nullptr);
}

TEST_F(FullBannerTest, TheNextAdvertWaitsFortySecondsAfterAnInterstitial) {
    start();
    FullBanner::showInterstitial();
    sw.seconds(0.6);  // the opening event releases the advert and the next one loads
    closeAdvert();
    // 39 s and then 2 more put the two attempts on either side of the 40 s limit.
    later(39);
    FullBanner::showInterstitial();
    EXPECT_EQ(shows(), 1) << "39 s after: nothing";
    later(2);
    FullBanner::showInterstitial();
    EXPECT_EQ(shows(), 2) << "41 s after: shown";
}

TEST_F(FullBannerTest, PauseLineIsLogged) {
    start();
    testing_support::LogCapture log;
    Logs::isDebug = true;
    engine::Clock& clock = sw.world().clock();
    clock.setLocal({2026, 3, 1, 13, 0, 0});
    // Sets the end of the pause to 13:00:40. At 13:00:10 the logged difference is 10 - 40 = -30,
    // and at 13:00:41 it is 41 - 40 = 1, which is past the end.
    FullBanner::AddTime(FullBanner::SECONDS_AFTER_ADMOB);
    clock.setLocal({2026, 3, 1, 13, 0, 10});
    EXPECT_FALSE(FullBanner::HaPassatTemps());
    EXPECT_TRUE(log.contains(engine::LogChannel::Info, "Sha de mostrar anunci: False tempspassat: -30"));
    clock.setLocal({2026, 3, 1, 13, 0, 41});
    EXPECT_TRUE(FullBanner::HaPassatTemps());
    EXPECT_TRUE(log.contains(engine::LogChannel::Info, "Sha de mostrar anunci: True tempspassat: 1"));
}

TEST_F(FullBannerTest, OpeningReleasesTheShownAdvertAndLoadsTheNext) {
    start();
    FullBanner::showInterstitial();
    EXPECT_EQ(AdsSdk::log().interstitialsCreated.size(), 1u);
    // The opening event arrives within these two frames. The second advert has been asked for by
    // then but is not loaded yet, which is why the test waits 0.6 s more before checking isLoaded.
    sw.frames(2);
    EXPECT_EQ(AdsSdk::log().interstitialsCreated.size(), 2u);
    // Counts the SDK's advert object, not the overlay: the one is released while the other stays
    // on the screen.
    EXPECT_EQ(AdsSdk::log().interstitialsDestroyed, 1);
    EXPECT_NE(sw.world().findObject(AdsSdk::ADVERT_OVERLAY), nullptr) << "the player still sees the advert";
    sw.seconds(0.6);
    ASSERT_TRUE(FullBanner::instance->interstitial);
    EXPECT_TRUE(FullBanner::instance->interstitial->isLoaded());
}

TEST_F(FullBannerTest, RequestsCarryTheTestDevices) {
    // Must come before start(), or the first request would be built without this device.
    sw.settings([](platform::Settings& s) { s.ads.testDevices = {"0123456789abcdef0123456789abcdef"}; });
    start();
    ASSERT_FALSE(AdsSdk::log().requests.empty());
    EXPECT_EQ(AdsSdk::log().requests.back().testDevices(),
              (std::vector<std::string>{"SIMULATOR", "0123456789abcdef0123456789abcdef"}));
    EXPECT_EQ(AdsSdk::log().interstitialsCreated.front(), "android-interstitial");
}

TEST_F(FullBannerTest, WithoutAFilledInterstitialTheVideoStandsInAndPausesEightySeconds) {
    // Overrides the rate from SetUp before the first load, so no interstitial is ever ready in
    // this test.
    sw.settings([](platform::Settings& s) { s.ads.interstitialFillRate = 0; });
    start();
    FullBanner::showInterstitial();
    EXPECT_EQ(shows(), 0);
    EXPECT_EQ(platform::RewardedVideoService::shownPlacements(),
              std::vector<std::string>{platform::RewardedVideoService::DEFAULT_PLACEMENT});
    sw.seconds(1);  // the video ends
    // 79 s is still inside the longer pause that follows a video, and the 2 s added below go past
    // 80.
    later(79);
    FullBanner::showInterstitial();
    EXPECT_EQ(platform::RewardedVideoService::shownPlacements().size(), 1u);
    later(2);
    FullBanner::showInterstitial();
    EXPECT_EQ(platform::RewardedVideoService::shownPlacements().size(), 2u);
}

TEST_F(FullBannerTest, NothingToShowLeavesThePauseOpen) {
    sw.settings([](platform::Settings& s) {
        s.ads.interstitialFillRate = 0;
        // Takes away the video as well, so neither kind of advert can be shown.
        s.ads.rewardedReady = false;
    });
    start();
    FullBanner::showInterstitial();
    EXPECT_FALSE(FullBanner::isShowed);
    // The pause starts only when something was shown. A failed attempt leaves the next end of game
    // free to try again.
    EXPECT_TRUE(FullBanner::HaPassatTemps());
}

TEST_F(FullBannerTest, OneTimeAdvertOnlyWhileNoneWasShown) {
    start();
    FullBanner::showInterstitialOneTime();
    EXPECT_EQ(shows(), 1);
    sw.seconds(0.6);
    closeAdvert();
    // An hour is far beyond the 40 s pause, so the refusal below can only come from the rule that
    // one advert was already shown.
    later(3600);
    FullBanner::showInterstitialOneTime();
    EXPECT_EQ(shows(), 1);
}

TEST_F(FullBannerTest, ASecondFullBannerRemovesItsOwnObject) {
    start();
    FullBanner* first = FullBanner::instance.get();
    // Builds a second FullBanner while the first is still alive from the earlier load.
    sw.world().loadScene("MainScene");
    // Gives the second one time to start, find the first and have its object removed.
    sw.frames(2);
    EXPECT_EQ(FullBanner::instance.get(), first);
    EXPECT_EQ(sw.world().findComponents<FullBanner>(), std::vector<FullBanner*>{first});
}

TEST_F(FullBannerTest, TheFirstFullBannerSurvivesSceneChanges) {
    start();
    sw.world().loadScene("FinishScene");
    sw.frames(2);
    ASSERT_TRUE(FullBanner::instance);
    FullBanner::showInterstitial();
    EXPECT_EQ(shows(), 1);
}

TEST_F(FullBannerTest, AdvertsDisabledMeansNoComponentAndNoShow) {
    // Has to be set before the scene loads, because the component looks at the switch when it
    // starts.
    Admob::setIsAdmob(false);
    start();
    EXPECT_FALSE(FullBanner::instance);
    // Both static calls run with no instance and must simply do nothing.
    FullBanner::showInterstitial();
    FullBanner::showInterstitialOneTime();
    EXPECT_EQ(shows(), 0);
    EXPECT_TRUE(AdsSdk::log().interstitialsCreated.empty());
}

TEST_F(FullBannerTest, TheLogSwitchDoesNotStopInterstitials) {
    // The small banner is held back by this flag; the interstitial is not.
    Logs::isDebug = true;
    start();
    FullBanner::showInterstitial();
    EXPECT_EQ(shows(), 1);
}

// Uses no fixture because each block needs a world on another platform. The first world is gone
// before the second is made, and the second finds an empty SDK log.
TEST(FullBannerPlatforms, IosUsesItsUnitAndTheDesktopRequestsNothing) {
    {
        ServiceWorld sw(engine::RuntimePlatform::IPhonePlayer);
        AppParams::admobIphoneFullid = "ios-interstitial";
        sw.world().createObject("FullBanner")->addComponent<FullBanner>();
        EXPECT_EQ(AdsSdk::log().interstitialsCreated, std::vector<std::string>{"ios-interstitial"});
    }
    {
        ServiceWorld sw(engine::RuntimePlatform::LinuxPlayer);
        sw.world().createObject("FullBanner")->addComponent<FullBanner>();
        // On the desktop the component still lives, but it asks for no advert.
        EXPECT_TRUE(FullBanner::instance);
        EXPECT_TRUE(AdsSdk::log().interstitialsCreated.empty());
        // Without this the video would stand in for the missing interstitial and isShowed would
        // become true.
        sw.settings([](platform::Settings& s) { s.ads.rewardedReady = false; });
        FullBanner::showInterstitial();
        EXPECT_FALSE(FullBanner::isShowed);
    }
    AppParams::reset();
}
