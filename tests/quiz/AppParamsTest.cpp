#include "quiz/AppParams.h"

#include <gtest/gtest.h>

#include "app/ProcessStatics.h"
#include "platform/Settings.h"
#include "support/DataWorld.h"

namespace {
struct AppParamsTest : ::testing::Test {
    void SetUp() override { app::resetProcessStatics(); }
    void TearDown() override { app::resetProcessStatics(); }
};
}  // namespace

TEST_F(AppParamsTest, KeyNamesAndAdvertIdsOfTheSettings) {
    EXPECT_EQ(AppParams::deleteDBB, "DELETE_DBB_22");
    EXPECT_EQ(AppParams::firtsTimeCoins, "firts_time_coins_1");
    const auto& ads = platform::Settings::current().ads;
    EXPECT_EQ(AppParams::admobAndroidFullid, ads.interstitialAndroid);
    EXPECT_EQ(AppParams::admobIphoneFullid, ads.interstitialIos);
    EXPECT_EQ(AppParams::admobAndroidSmallid, ads.bannerAndroid);
    EXPECT_EQ(AppParams::admobIphoneSmallid, ads.bannerIos);
    EXPECT_FALSE(AppParams::admobAndroidFullid.empty());
}

TEST_F(AppParamsTest, LoadedSettingsAndResetApply) {
    platform::Settings s = platform::Settings::current();
    s.ads.interstitialAndroid = "android-full";
    s.ads.bannerIos = "ios-small";
    AppParams::applySettings(s);
    EXPECT_EQ(AppParams::admobAndroidFullid, "android-full");
    EXPECT_EQ(AppParams::admobIphoneSmallid, "ios-small");
    AppParams::deleteDBB = "DELETE_DBB_23";
    AppParams::reset();
    EXPECT_EQ(AppParams::deleteDBB, "DELETE_DBB_22");
    EXPECT_EQ(AppParams::admobAndroidFullid, platform::Settings::current().ads.interstitialAndroid);
}
