/*
 * Checks the stored advert switch, which counts as on while nothing is stored, and the test
 * devices put on each request.
 */
#include "ads/Admob.h"

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "support/ServiceWorld.h"

using testing_support::ServiceWorld;

TEST(Admob, AdvertsAreOnUntilThePreferenceSaysOtherwise) {
    ServiceWorld sw;
    EXPECT_TRUE(Admob::isAdmob());
    Admob::setIsAdmob(false);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isAdmob", -1), 0);
    EXPECT_FALSE(Admob::isAdmob());
    Admob::setIsAdmob(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isAdmob", -1), 1);
    engine::PlayerPrefs::SetInt("isAdmob", 7);
    EXPECT_FALSE(Admob::isAdmob()) << "only 1 enables";
}

TEST(Admob, RequestMarksTheSimulatorThenEveryTestDeviceInOrder) {
    ServiceWorld sw;
    sw.settings([](platform::Settings& s) {
        // The empty entry is left out of the request.
        s.ads.testDevices = {"aaaa", "", "bbbb"};
    });
    EXPECT_EQ(Admob::createAdRequest().testDevices(), (std::vector<std::string>{"SIMULATOR", "aaaa", "bbbb"}));
}
