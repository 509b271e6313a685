// The coin wallet: the balance in the preference store, the label of the
// scene that shows every change, and the amounts it ignores.

#include "flow/CoinsHelper.h"

#include <gtest/gtest.h>

#include <climits>

#include "device/Util.h"
#include "engine/PlayerPrefs.h"
#include "support/SceneWorld.h"

using testing_support::SceneWorld;

namespace {

// Two scenes serve the tests: "Wallet" has a CoinsHelper bound to a label, "Plain" has neither.
// The wallet calls are static, so they work before any scene is open.
class CoinsHelperTest : public ::testing::Test {
protected:
    CoinsHelperTest() {
        sw.world().registerScene("Wallet", [](engine::World& w) {
            engine::GameObject* bar = w.createObject("CoinBar");
            auto* label = w.createObject("TextCoins", bar)->addComponent<engine::Text>();
            bar->addComponent<CoinsHelper>()->TextCoins = label;
        });
        sw.world().registerScene("Plain", [](engine::World& w) { w.createObject("Nothing"); });
    }
    SceneWorld sw;
};

TEST_F(CoinsHelperTest, AFreshInstallationHoldsNothing) {
    EXPECT_EQ(CoinsHelper::getCoins(), 0);
    EXPECT_EQ(CoinsHelper::getCoinsString(), "0");
    // Reading the balance must not store it: the key is still absent after both getters.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(CoinsHelper::gameCoins));
}

TEST_F(CoinsHelperTest, TheLabelShowsTheStoredBalanceFromTheStartAndEveryChange) {
    // Saved before the scene opens, so the label can show 75 only if the component fills it in on
    // its own.
    CoinsHelper::saveCoins(75);
    sw.open("Wallet");
    EXPECT_EQ(sw.text("TextCoins"), "75");
    CoinsHelper::upCoins(25);
    EXPECT_EQ(sw.text("TextCoins"), "100");
    CoinsHelper::downCoins(30);
    EXPECT_EQ(sw.text("TextCoins"), "70");
    // The key is spelled out here to pin the stored name, and the default of -1 tells a missing
    // key from a real balance.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("game_coins", -1), 70);
}

TEST_F(CoinsHelperTest, AmountsBelowOneAreIgnoredEntirely) {
    CoinsHelper::saveCoins(40);
    sw.open("Wallet");
    // A marker text no balance could produce: any refresh would overwrite it, even one that writes
    // the same 40.
    sw.find("TextCoins")->getComponent<engine::Text>()->setText("stale");
    CoinsHelper::upCoins(0);
    CoinsHelper::upCoins(-5);
    EXPECT_EQ(CoinsHelper::getCoins(), 40);
    EXPECT_EQ(sw.text("TextCoins"), "stale") << "not even the label is rewritten";
}

// downCoins does not check the balance: 10 - 25 is stored as -15. Callers that must not overspend
// have to ask haveCoins first.
TEST_F(CoinsHelperTest, SpendingMoreThanTheBalanceGoesNegative) {
    CoinsHelper::saveCoins(10);
    sw.open("Wallet");
    EXPECT_FALSE(CoinsHelper::haveCoins(20));
    CoinsHelper::downCoins(25);
    EXPECT_EQ(CoinsHelper::getCoins(), -15);
    EXPECT_EQ(sw.text("TextCoins"), "-15");
}

TEST_F(CoinsHelperTest, EnoughMeansAtLeastThePrice) {
    CoinsHelper::saveCoins(50);
    EXPECT_TRUE(CoinsHelper::haveCoins(50));
    EXPECT_TRUE(CoinsHelper::haveCoins(49));
    EXPECT_FALSE(CoinsHelper::haveCoins(51));
}

TEST_F(CoinsHelperTest, AHugeBalanceStopsAtTheTopInsteadOfWrapping) {
    // Five below the limit plus ten would overflow an int, which is undefined behaviour for signed
    // values, so the sum has to be capped.
    CoinsHelper::saveCoins(INT_MAX - 5);
    CoinsHelper::upCoins(10);
    EXPECT_EQ(CoinsHelper::getCoins(), INT_MAX);
}

TEST_F(CoinsHelperTest, WithoutALabelTheBalanceStillChanges) {
    // Opening "Wallet" first gives the static label reference something to hold. After the change
    // to "Plain" it must read as null, or upCoins would write to a destroyed label.
    sw.open("Wallet");
    sw.open("Plain");  // the label's scene is gone
    CoinsHelper::upCoins(30);
    EXPECT_EQ(CoinsHelper::getCoins(), 30);
    EXPECT_EQ(CoinsHelper::textCoinsStatic.get(), nullptr);
}

// The forms that take a component show a toast as well as changing the balance. The toast is
// skipped while another is up, but the coins never are: 0 + 10 - 4 = 6, then 6 - 4 = 2.
TEST_F(CoinsHelperTest, TheToastFormsSayTheAmountAndCreditEvenUnderAnotherToast) {
    sw.open("Wallet");
    auto* mb = sw.find("CoinBar")->getComponent<CoinsHelper>();
    CoinsHelper::upCoins(mb, 10);
    auto toasts = sw.world().findWithTag(Util::TOAST_TAG);
    // An assertion, because front() on an empty result would be undefined.
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts.front()->find("Toast/TextToast")->getComponent<engine::Text>()->text(), "+ 10");
    CoinsHelper::downCoins(mb, 4);  // a toast is up: no second one
    EXPECT_EQ(sw.world().findWithTag(Util::TOAST_TAG).size(), 1u);
    EXPECT_EQ(CoinsHelper::getCoins(), 6);
    // Long enough for the first toast to go, so that the next call can show its own.
    sw.seconds(1.6);
    EXPECT_TRUE(sw.world().findWithTag(Util::TOAST_TAG).empty());
    CoinsHelper::downCoins(mb, 4);
    auto again = sw.world().findWithTag(Util::TOAST_TAG);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again.front()->find("Toast/TextToast")->getComponent<engine::Text>()->text(), "- 4");
    EXPECT_EQ(CoinsHelper::getCoins(), 2);
}

}  // namespace
