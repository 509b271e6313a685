/*
 * Drives the banner component through scene changes on a simulated Android phone and checks what
 * reaches the advert SDK. Opening a scene creates an AdmobSmall, which may ask for a banner. The
 * banner and its loaded flag are static in AdmobSmall, so they outlive the scene that asked for
 * them. The tests judge by two things: the banner object in the world and the SDK's log of
 * creations, which keeps growing through a test. A creation is logged when the banner is asked
 * for, before it has loaded, so the count also shows requests that fail.
 */
#include "ads/AdmobSmall.h"

#include <gtest/gtest.h>

#include "ads/Admob.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/AdsSdk.h"
#include "quiz/AppParams.h"
#include "quiz/Logs.h"
#include "support/ServiceWorld.h"

using platform::AdsSdk;
using testing_support::ServiceWorld;

namespace {

// An Android game of three screens: two with a banner at the bottom, one
// that wants none. Banners fill after half a second unless a test says not.
class AdmobSmallTest : public ::testing::Test {
protected:
    ServiceWorld sw{engine::RuntimePlatform::Android};

    void SetUp() override {
        // A static that keeps its value from test to test. Left true, it would stop the banners
        // these tests wait for.
        Logs::isDebug = false;
        fillRate(1.0);
        // The two ids differ so that the SDK log shows which platform's id was used.
        AppParams::admobAndroidSmallid = "android-banner";
        AppParams::admobIphoneSmallid = "ios-banner";
        addScreen("MainScene", true);
        addScreen("GameSceneGame", true);
        addScreen("NoBannerScene", false);
    }
    void TearDown() override { AppParams::reset(); }

    // The scene is only registered here. The builder runs at each load and makes a new AdmobSmall,
    // so loadFirst is captured by value.
    void addScreen(const std::string& name, bool loadFirst) {
        sw.world().registerScene(name, [loadFirst](engine::World& w) {
            auto* banner = w.createObject("Canvas")->addComponent<AdmobSmall>();
            banner->loadFirst = loadFirst;
        });
    }
    // Can be called again in the middle of a test to decide how the next load ends.
    void fillRate(double rate) {
        sw.settings([rate](platform::Settings& s) {
            s.ads.bannerFillRate = rate;
            s.ads.bannerLoadSeconds = 0.5;
        });
    }
    // Opens a screen and gives its banner the time to load.
    void open(const std::string& scene) {
        // 0.6 s is just over the 0.5 s load time, so the load has been decided when this returns.
        sw.world().loadScene(scene);
        sw.seconds(0.6);
    }
    // Null while no banner object is in the world, which is how the tests see that a banner is
    // gone.
    engine::GameObject* strip() { return sw.world().findObject(AdsSdk::BANNER_OBJECT); }
    size_t created() const { return AdsSdk::log().bannersCreated.size(); }
};

}  // namespace

TEST_F(AdmobSmallTest, OneBannerAlongTheBottomStaysAcrossScreens) {
    open("MainScene");
    ASSERT_NE(strip(), nullptr);
    EXPECT_TRUE(AdmobSmall::isLoaded);
    EXPECT_FLOAT_EQ(strip()->canvasRect().y, 0);
    EXPECT_EQ(AdsSdk::log().bannersCreated, std::vector<std::string>{"android-banner"});
    open("GameSceneGame");
    open("MainScene");
    ASSERT_NE(strip(), nullptr) << "the loaded banner survives the scene changes";
    EXPECT_EQ(created(), 1u) << "and no second one is asked for";
    EXPECT_EQ(AdsSdk::log().requests.back().testDevices().front(), platform::AdRequest::TEST_DEVICE_SIMULATOR);
}

TEST_F(AdmobSmallTest, AScreenWithoutBannerRemovesItAndTheNextOneAsksAgain) {
    open("MainScene");
    open("NoBannerScene");
    EXPECT_EQ(strip(), nullptr);
    EXPECT_FALSE(AdmobSmall::isLoaded);
    EXPECT_EQ(AdmobSmall::bannerView, nullptr);
    open("GameSceneGame");
    EXPECT_NE(strip(), nullptr);
    // One creation for MainScene and one for GameSceneGame; NoBannerScene adds none.
    EXPECT_EQ(created(), 2u);
}

// Switched off three ways: an ad-free build, a debug build, and a platform
// without banner ids. A banner left from an earlier screen goes too.
TEST_F(AdmobSmallTest, NoBannerWhenAdvertsAreOffInDebugBuildsOrOffThePhones) {
    struct Case {
        const char* name;
        void (*switchOff)(ServiceWorld&);
    };
    const Case cases[] = {
        {"isAdmob 0", [](ServiceWorld&) { Admob::setIsAdmob(false); }},
        {"debug build", [](ServiceWorld&) { Logs::isDebug = true; }},
        {"desktop", [](ServiceWorld& w) { w.app().platform = engine::RuntimePlatform::LinuxPlayer; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open("MainScene");
        ASSERT_NE(strip(), nullptr);
        // The log runs on through all three cases, so each compares with its own starting count
        // instead of a fixed number.
        size_t before = created();
        c.switchOff(sw);
        AdmobSmall::removeBanner();  // a fresh process
        open("GameSceneGame");
        EXPECT_EQ(strip(), nullptr);
        EXPECT_EQ(created(), before) << "nothing was asked for";
        // Puts all three switches back, whichever one the case used, so that the next case gets
        // its MainScene banner again.
        Admob::setIsAdmob(true);
        Logs::isDebug = false;
        sw.app().platform = engine::RuntimePlatform::Android;
    }
}

TEST_F(AdmobSmallTest, AStartWithAdvertsOffRemovesTheBannerOfAnEarlierScreen) {
    open("MainScene");
    ASSERT_NE(strip(), nullptr);
    // Here removeBanner is not called by the test, so the banner can only go through the start of
    // the next screen.
    Admob::setIsAdmob(false);
    open("GameSceneGame");
    EXPECT_EQ(strip(), nullptr);
    EXPECT_EQ(AdmobSmall::bannerView, nullptr);
}

TEST_F(AdmobSmallTest, AClosedBannerIsReplacedAtOnceAFailedOneIsNotRetried) {
    open("MainScene");
    ASSERT_NE(strip(), nullptr);
    // A tap visits the advertiser; coming back the SDK reports it closed.
    ASSERT_TRUE(sw.world().tapObject(*strip()).pressed);
    // Two frames are far less than the 0.5 s load, so the second creation is counted while that
    // banner is still loading.
    sw.frames(2);
    EXPECT_EQ(created(), 2u) << "a fresh banner at once";
    EXPECT_EQ(AdmobSmall::bannerView->position(), platform::AdPosition::Bottom);
    sw.seconds(0.6);
    EXPECT_NE(strip(), nullptr);

    // Set before the tap, because closing the second banner asks for the third at once, and that
    // is the load which has to fail.
    fillRate(0.0);
    ASSERT_TRUE(sw.world().tapObject(*strip()).pressed);
    sw.frames(2);
    // Six times the load time, long enough for a retry to show up as a fourth creation.
    sw.seconds(3);
    EXPECT_EQ(created(), 3u) << "the failed load is not tried again";
    EXPECT_FALSE(AdmobSmall::isLoaded);
    EXPECT_EQ(strip(), nullptr);
    fillRate(1.0);
    open("GameSceneGame");
    // The four are the first banner, its replacement, the failed one and this one.
    EXPECT_EQ(created(), 4u) << "the next screen asks again";
    EXPECT_NE(strip(), nullptr);
}
