// The daily coin gift: once per calendar day, a toast and ten coins flying
// into the coin label, and the whole gift in the wallet however the scene is
// left and whatever else moved the balance meanwhile.

#include "flow/DailyCoinsManager.h"

#include <gtest/gtest.h>

#include <string>

#include "device/Util.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "flow/CoinsHelper.h"
#include "i18n/Idioma.h"
#include "support/SceneWorld.h"

using engine::DateTime;
using engine::GameObject;
using testing_support::SceneWorld;

namespace {

// A menu-like scene: the coin label and the gift aimed at it.
void buildGiftScene(engine::World& w) {
    GameObject* canvas = w.createObject("Canvas");
    canvas->stretch();
    GameObject* bar = w.createObject("CoinBar", canvas);
    bar->anchors({1, 1}, {1, 1}).pivot({1, 1}).size(200, 76);
    auto* label = w.createObject("TextCoins", bar)->addComponent<engine::Text>();
    bar->addComponent<CoinsHelper>()->TextCoins = label;
    GameObject* meter = w.createObject("CoinsUpMeter", bar);
    canvas->addComponent<DailyCoinsManager>()->coinsUpMeter = meter;
}

class DailyCoinsManagerTest : public ::testing::Test {
protected:
    DailyCoinsManagerTest() {
        sw.world().registerScene("Gift", buildGiftScene);
        sw.world().registerScene("Elsewhere", [](engine::World& w) { w.createObject("Nothing"); });
        CoinsHelper::saveCoins(100);
        today(2026, 12, 24);
    }
    void today(int y, int m, int d, int hour = 10) { sw.world().clock().setLocal(DateTime{y, m, d, hour, 0, 0}); }
    int64_t midnight(int y, int m, int d) { return engine::ticksOf(DateTime{y, m, d, 0, 0, 0}); }
    std::string toastText() {
        auto toasts = sw.world().findWithTag(Util::TOAST_TAG);
        if (toasts.empty()) return "";
        GameObject* label = toasts.front()->find("Toast/TextToast");
        return label ? label->getComponent<engine::Text>()->text() : "";
    }
    bool coinsFlying() {
        for (GameObject* t : sw.world().findWithTag(Util::TOAST_TAG))
            if (t->find("Toast/PaquetCoin")) return true;
        return false;
    }
    // Opens the gift scene and leaves it once the burst is over.
    void visit() {
        sw.open("Gift");
        sw.seconds(4);
        sw.open("Elsewhere");
    }

    SceneWorld sw;
};

TEST_F(DailyCoinsManagerTest, AFreshInstallationGetsTodaysGift) {
    ASSERT_FALSE(engine::PlayerPrefs::HasKey(DailyCoinsManager::DAILY_COINS));
    sw.open("Gift");
    EXPECT_EQ(toastText(), "Daily gift: 10 coins!");
    EXPECT_TRUE(coinsFlying());
    EXPECT_EQ(engine::PlayerPrefs::GetString(DailyCoinsManager::DAILY_COINS, ""),
              std::to_string(midnight(2026, 12, 24)));
    sw.seconds(3);
    EXPECT_EQ(CoinsHelper::getCoins(), 110);
    EXPECT_EQ(sw.text("TextCoins"), "110");
    EXPECT_NE(toastText(), "") << "the toast stays 3.5 s";
    sw.seconds(0.6);
    EXPECT_EQ(toastText(), "");
    sw.open("Elsewhere");
    EXPECT_EQ(CoinsHelper::getCoins(), 110) << "nothing more on leaving";
}

TEST_F(DailyCoinsManagerTest, OneGiftADayWhateverTheDaysMissed) {
    struct Visit {
        int y, m, d, hour, coinsAfter;
    } visits[] = {
        {2026, 12, 24, 10, 110},  // the first day
        {2026, 12, 24, 23, 110},  // later the same day
        {2026, 12, 25, 0, 120},   // just after midnight
        {2027, 1, 1, 9, 130},     // a week away: still one gift
        {2026, 12, 30, 9, 130},   // the device clock went back
    };
    for (const Visit& v : visits) {
        today(v.y, v.m, v.d, v.hour);
        visit();
        EXPECT_EQ(CoinsHelper::getCoins(), v.coinsAfter) << v.y << "-" << v.m << "-" << v.d << " " << v.hour << "h";
    }
    EXPECT_EQ(DailyCoinsManager::getTicks(), midnight(2027, 1, 1)) << "the stored day never goes back";
}

TEST_F(DailyCoinsManagerTest, ADamagedStoredDayCountsAsNever) {
    engine::PlayerPrefs::SetString(DailyCoinsManager::DAILY_COINS, "yesterday");
    EXPECT_EQ(DailyCoinsManager::getTicks(), 0);
    visit();
    EXPECT_EQ(CoinsHelper::getCoins(), 110);
}

// Numbers that are no day the game stored: the extremes of 64 bits (the day
// count overflowed), a day centuries ahead (it blocked the gift forever), a
// time that is not a midnight.
TEST_F(DailyCoinsManagerTest, AnImplausibleStoredDayCountsAsNever) {
    const std::string stored[] = {
        "-9223372036854775808", "9223372036854775807", "-864000000000", std::to_string(midnight(2400, 1, 1)),
        std::to_string(midnight(2028, 1, 1)), std::to_string(midnight(2026, 12, 20) + 1), "00000000000000000000001",
    };
    int coins = 100;
    for (const std::string& s : stored) {
        SCOPED_TRACE(s);
        engine::PlayerPrefs::SetString(DailyCoinsManager::DAILY_COINS, s);
        EXPECT_EQ(DailyCoinsManager::getTicks(), 0);
        visit();
        EXPECT_EQ(CoinsHelper::getCoins(), coins += 10);
        EXPECT_EQ(DailyCoinsManager::getTicks(), midnight(2026, 12, 24));
    }
    // A day within a year ahead is taken as stored: the clock went back.
    engine::PlayerPrefs::SetString(DailyCoinsManager::DAILY_COINS, std::to_string(midnight(2027, 12, 1)));
    visit();
    EXPECT_EQ(CoinsHelper::getCoins(), coins);
}

TEST_F(DailyCoinsManagerTest, AnotherToastOnScreenStillLeavesTheGiftInTheWallet) {
    sw.world().registerScene("Busy", [](engine::World& w) {
        Util::showToast(nullptr, "Something else", 10);
        buildGiftScene(w);
    });
    sw.open("Busy");
    EXPECT_EQ(toastText(), "Something else");
    EXPECT_FALSE(coinsFlying());
    sw.seconds(4);
    EXPECT_EQ(CoinsHelper::getCoins(), 100);
    sw.open("Elsewhere");
    EXPECT_EQ(CoinsHelper::getCoins(), 110);
    EXPECT_EQ(DailyCoinsManager::getTicks(), midnight(2026, 12, 24));
}

TEST_F(DailyCoinsManagerTest, LeavingBeforeTheCoinsLandedCreditsTheRest) {
    sw.open("Gift");
    sw.seconds(1.7);
    int landed = CoinsHelper::getCoins() - 100;
    ASSERT_GT(landed, 0);
    ASSERT_LT(landed, 10);
    sw.open("Elsewhere");
    EXPECT_EQ(CoinsHelper::getCoins(), 110);
}

TEST_F(DailyCoinsManagerTest, TheGiftIsWholeEvenWhenTheFirstRunCoinsArriveDuringIt) {
    // On a fresh installation the first-run coins are credited a frame after
    // the gift began; leaving during the burst must still pay the whole gift.
    CoinsHelper::saveCoins(0);
    sw.open("Gift");
    CoinsHelper::upCoins(250);
    sw.seconds(1.5);
    ASSERT_LT(CoinsHelper::getCoins(), 260) << "the gift is still flying";
    sw.open("Elsewhere");
    EXPECT_EQ(CoinsHelper::getCoins(), 260);
}

TEST_F(DailyCoinsManagerTest, SpendingDuringTheBurstDoesNotShrinkTheGift) {
    sw.open("Gift");
    sw.seconds(1.5);
    CoinsHelper::downCoins(20);  // a joker bought meanwhile
    sw.open("Elsewhere");
    EXPECT_EQ(CoinsHelper::getCoins(), 90);
}

TEST_F(DailyCoinsManagerTest, TheMessageNamesTheGift) {
    DailyCoinsManager::coinsToUp = 25;
    Idioma::saveIdioma(Idioma::SPANISH);
    sw.open("Gift");
    EXPECT_EQ(toastText(), "¡Regalo diario: 25 monedas!");
    sw.seconds(4);
    sw.open("Elsewhere");
    EXPECT_EQ(CoinsHelper::getCoins(), 125);
}

}  // namespace
