// The coin burst of the daily-gift toast, on the shipped toast template: ten
// coins one after another into the coin label, the countdown beside them,
// and a burst cut short leaves what it owes to its award.

#include "flow/CoinsEffect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/CoinEffect.h"
#include "flow/CoinsHelper.h"
#include "flow/DailyCoinsManager.h"
#include "support/SceneWorld.h"

using engine::GameObject;
using testing_support::SceneWorld;

namespace {

class CoinsEffectTest : public ::testing::Test {
protected:
    CoinsEffectTest() {
        GameObject* canvas = sw.world().createObject("Canvas");
        canvas->stretch();
        meter = sw.world().createObject("CoinsUpMeter", canvas);
        meter->anchors({1, 1}, {1, 1}).position(-60, -60).size(60, 60);
        CoinsHelper::saveCoins(20);
    }
    // The toast with its burst aimed at the meter; the burst starts with the next frame.
    CoinsEffect* showToast(const CoinAwardRef& award) {
        toast = sw.world().instantiate(DailyCoinsManager::TOAST_TEMPLATE);
        auto* effect = toast ? toast->getComponentInChildren<CoinsEffect>(true) : nullptr;
        if (effect) {
            effect->coinsUpMeter = meter;
            effect->award = award;
        }
        return effect;
    }
    std::string countdown() { return toast->find("Toast/PaquetCoin/TextCoinDown")->getComponent<engine::Text>()->text(); }

    SceneWorld sw;
    GameObject* meter = nullptr;
    GameObject* toast = nullptr;
};

TEST_F(CoinsEffectTest, TheDailyBurstFliesTenCoinsAndCreditsExactlyTen) {
    auto award = std::make_shared<CoinAward>(DailyCoinsManager::coinsToUp);
    CoinsEffect* effect = showToast(award);
    ASSERT_NE(effect, nullptr);
    sw.frames(1);
    EXPECT_EQ(countdown(), "+10");
    std::vector<double> landings;
    int last = CoinsHelper::getCoins();
    for (int frame = 1; frame <= 240; ++frame) {
        sw.frames(1);
        if (CoinsHelper::getCoins() != last) {
            EXPECT_EQ(CoinsHelper::getCoins(), last + 1) << "one coin at a time";
            last = CoinsHelper::getCoins();
            landings.push_back(frame / 60.0);
        }
        for (CoinEffect* coin : sw.world().findComponents<CoinEffect>())
            EXPECT_FLOAT_EQ(coin->timeTakenDuringLerp, CoinsEffect::FLIGHT_SECONDS);
    }
    ASSERT_EQ(landings.size(), 10u);
    EXPECT_EQ(CoinsHelper::getCoins(), 30);
    EXPECT_EQ(award->owed(), 0);
    // The first coin leaves after a second and flies 0.3 s; the last lands at about 2.65 s.
    EXPECT_NEAR(landings.front(), 1.3, 0.05);
    EXPECT_NEAR(landings.back(), 2.65, 0.15);
    EXPECT_EQ(countdown(), "");
    EXPECT_FALSE(toast->find("Toast/PaquetCoin")->activeSelf()) << "the award group goes after the burst";
}

TEST_F(CoinsEffectTest, ABurstWhoseToastGoesEarlyLeavesTheRestOwed) {
    auto award = std::make_shared<CoinAward>(DailyCoinsManager::coinsToUp);
    ASSERT_NE(showToast(award), nullptr);
    sw.seconds(1.5);
    int landed = CoinsHelper::getCoins() - 20;
    EXPECT_GT(landed, 0);
    EXPECT_LT(landed, 10);
    sw.world().destroy(toast);
    sw.seconds(3);
    EXPECT_EQ(CoinsHelper::getCoins(), 20 + landed) << "no coin lands once the toast is gone";
    EXPECT_EQ(award->owed(), 10 - landed);
}

}  // namespace
