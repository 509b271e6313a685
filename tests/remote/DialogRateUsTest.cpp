/*
 * Checks when the rate-us dialog asks for a rating and how the player's answer affects later
 * starts. A test sets the date, starts the game a number of times through startsOn, then reads the
 * dialog's state and the saved PlayerPrefs values. The launch count and first-launch time carry
 * over between starts, so the order of dates and the number of starts decide each result.
 */
#include "remote/DialogRateUs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/PlayerPrefs.h"
#include "remote/DialogNotification.h"
#include "support/RemoteFixture.h"

using engine::PlayerPrefs;
using testing_support::RATE_NO_THANKS;
using testing_support::RATE_NOW;

namespace {

class DialogRateUsTest : public testing_support::RemoteFixture {
protected:
    // `count` starts on one day; true when the last one asked.
    bool startsOn(const std::string& date, int count) {
        setDate(date);
        for (int i = 0; i < count; ++i) start();
        return rateUsShown();
    }
};

TEST_F(DialogRateUsTest, AsksAtTheEighthStartOnceTwoDaysHavePassed) {
    struct Case {
        const char* name;
        int firstDayStarts;
        const char* laterDate;
        int laterStarts;
        bool asked;
    };
    // The first start is at 10:00 on the 24th, so two days are up at 10:00 on the 26th. The second
    // row has 7 + 1 = 8 starts and is five minutes past that, more than float rounding can hide;
    // the third has the time but only 6 + 1 = 7 starts.
    const Case cases[] = {
        // Ten minutes short: more than the 128 s a float holds present-day seconds to.
        {"eight starts within two days", 7, "2026-12-26T09:50:00", 1, false},
        {"eight starts, the last after two days", 7, "2026-12-26T10:05:00", 1, true},
        {"two days but only seven starts", 6, "2026-12-27T10:00:00", 1, false},
        {"the eighth start after many days", 6, "2027-03-01T10:00:00", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one test, so without this the count and first-launch time of the row
        // before would carry over.
        PlayerPrefs::DeleteAll();
        EXPECT_FALSE(startsOn("2026-12-24T10:00:00", c.firstDayStarts));
        EXPECT_EQ(startsOn(c.laterDate, c.laterStarts), c.asked);
        EXPECT_EQ(PlayerPrefs::GetInt("LaunchCount1"), c.firstDayStarts + c.laterStarts);
        EXPECT_EQ(DialogNotification::shaMostrat, c.asked);
    }
}

TEST_F(DialogRateUsTest, TheFirstLaunchIsKeptInWholeSecondsAsAFloat) {
    start();
    double now = world().clock().utcNowSeconds();
    float stored = PlayerPrefs::GetFloat("FirtsLaunch");
    // The expected value goes through the same conversion to float, because rounding can move it
    // up to 64 seconds from the clock.
    EXPECT_EQ(stored, float(int64_t(std::trunc(now))));
    EXPECT_EQ(DialogRateUs::GetCurrentUnixTimestampMillis(), int64_t(std::trunc(now)));
    // Recorded once, never moved on.
    setDate("2027-01-10T10:00:00");
    start();
    EXPECT_EQ(PlayerPrefs::GetFloat("FirtsLaunch"), stored);
}

TEST_F(DialogRateUsTest, NoThanksStartsTheCountAgain) {
    startsOn("2026-12-20T10:00:00", 1);
    ASSERT_TRUE(startsOn("2026-12-24T10:00:00", 7));
    ASSERT_TRUE(tap(RATE_NO_THANKS));
    EXPECT_FALSE(rateUsShown());
    EXPECT_EQ(PlayerPrefs::GetInt("LaunchCount1"), 0);
    // Seven more starts stay quiet and the eighth asks, two hours after the refusal: the count
    // begins again but the two-day wait does not.
    EXPECT_FALSE(startsOn("2026-12-24T11:00:00", 7));
    EXPECT_TRUE(startsOn("2026-12-24T12:00:00", 1));
}

TEST_F(DialogRateUsTest, RateNowOpensThisAppsStorePageAndEndsTheAsking) {
    world().app().platform = engine::RuntimePlatform::Android;
    startsOn("2026-12-20T10:00:00", 1);
    ASSERT_TRUE(startsOn("2026-12-24T10:00:00", 7));
    ASSERT_TRUE(tap(RATE_NOW));
    EXPECT_FALSE(rateUsShown());
    ASSERT_FALSE(world().openedURLs().empty());
    EXPECT_EQ(world().openedURLs().back(), "market://details?id=com.triviastudio.trivia");
    EXPECT_EQ(PlayerPrefs::GetInt("dontShowAgainRate2"), 1);
    int count = PlayerPrefs::GetInt("LaunchCount1");
    // Ten starts, months later, would meet both conditions, so it is the answer already given that
    // keeps the dialog closed.
    EXPECT_FALSE(startsOn("2027-06-01T10:00:00", 10));
    EXPECT_EQ(PlayerPrefs::GetInt("LaunchCount1"), count) << "no longer counted";
}

TEST_F(DialogRateUsTest, LeftOpenItAsksAgainAtTheNextStart) {
    startsOn("2026-12-20T10:00:00", 1);
    ASSERT_TRUE(startsOn("2026-12-24T10:00:00", 7));
    EXPECT_TRUE(startsOn("2026-12-24T10:01:00", 1));
    // The ninth start asked too, so the condition is eight or more, not exactly eight.
    EXPECT_EQ(PlayerPrefs::GetInt("LaunchCount1"), 9);
}

TEST_F(DialogRateUsTest, NeverTogetherWithTheMessageDialog) {
    publishOwn(testing_support::messageLine(4, DialogNotification::MESSAGE,
                                            "Thank you for playing! New questions arrive every month, come back soon."));
    startsOn("2026-12-20T10:00:00", 1);
    EXPECT_FALSE(startsOn("2026-12-24T10:00:00", 7));
    EXPECT_TRUE(messageShown());
    EXPECT_EQ(PlayerPrefs::GetInt("LaunchCount1"), 8) << "the start still counts";
    // Closed for the day: the next start is the rate-us dialog's.
    ASSERT_TRUE(tap(testing_support::NOTE_BUTTON + "1"));
    EXPECT_TRUE(startsOn("2026-12-24T10:30:00", 1));
    EXPECT_FALSE(messageShown());
}

TEST_F(DialogRateUsTest, AClockSetBackKeepsItClosed) {
    startsOn("2026-12-24T10:00:00", 8);
    EXPECT_FALSE(startsOn("2026-06-01T10:00:00", 1));
    // This is 47 hours after the first start. Had the June start moved the first-launch time back,
    // the dialog would ask here.
    EXPECT_FALSE(startsOn("2026-12-26T09:00:00", 1));
    EXPECT_TRUE(startsOn("2026-12-26T10:05:00", 1));
}

}  // namespace
