// One flying coin: a straight flight to where its target was, in a fixed
// time of game clock whatever the frame rate, one coin credited on landing,
// and the countdown label of its burst.

#include "flow/CoinEffect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/World.h"
#include "flow/CoinAward.h"
#include "flow/CoinsHelper.h"
#include "support/DataWorld.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Start and target share the same height, so a correct flight changes only x. The pointers are
// plain and the world owns the objects; a coin is destroyed on landing, so tests must not touch it
// afterwards.
class CoinEffectTest : public ::testing::Test {
protected:
    CoinEffectTest() {
        canvas = world().createObject("Canvas");
        canvas->stretch();
        target = world().createObject("Target", canvas);
        target->anchors({0, 0}, {0, 0}).position(400, 600).size(10, 10);
        coin = world().createObject("Coin", canvas);
        coin->anchors({0, 0}, {0, 0}).position(100, 600).size(10, 10);  // 300 units to the left
        effect = coin->addComponent<CoinEffect>();
        effect->endObject = target;
    }
    engine::World& world() { return data.world(); }

    // Declared first, so the world exists before the constructor body creates objects in it.
    testing_support::DataWorld data;
    GameObject* canvas = nullptr;
    GameObject* target = nullptr;
    GameObject* coin = nullptr;
    CoinEffect* effect = nullptr;
};

TEST_F(CoinEffectTest, LandsOnItsTargetAfterItsFlightTimeAtAnyFrameRate) {
    for (double frame : {1.0 / 60.0, 1.0 / 30.0, 0.1}) {
        SCOPED_TRACE("frames of " + std::to_string(frame) + " s");
        // The wallet is emptied for each frame rate, so every round must end at exactly one coin.
        // The fixture's own coin is never started here and adds nothing.
        CoinsHelper::saveCoins(0);
        GameObject* c = world().createObject("Coin", canvas);
        c->anchors({0, 0}, {0, 0}).position(100, 600).size(10, 10);
        auto* e = c->addComponent<CoinEffect>();
        e->timeTakenDuringLerp = 0.3f;
        e->endObject = target;
        // The id can still be asked about once the coin is destroyed; the pointer c cannot.
        uint64_t id = c->liveId();
        Vec3 start = c->worldPosition(), end = target->worldPosition();
        e->StartLerping();
        double flown = 0;
        float lastDistance = 0;
        // The limit of one second ends the loop if the coin never lands, and the checks after it
        // then fail instead of the test hanging.
        while (engine::live::alive(id) && flown < 1) {
            // Position is read before the step, while the coin is known to be alive, since the
            // step may destroy it.
            Vec3 p = c->worldPosition();
            float fromStart = (p - start).length();
            EXPECT_LE(fromStart, (end - start).length() + 1e-4f) << "never past the target";
            EXPECT_GE(fromStart, lastDistance) << "always towards it";
            EXPECT_NEAR(p.y, start.y, 1e-5f) << "a straight line";
            lastDistance = fromStart;
            world().step(frame);
            flown += frame;
        }
        EXPECT_FALSE(engine::live::alive(id)) << "the coin is gone once it landed";
        // A landing is noticed only at the end of a whole step, so the tolerance grows with the
        // frame: at 0.1 s per frame it is 0.121 s.
        EXPECT_NEAR(flown, 0.3, frame + 0.021);
        EXPECT_EQ(CoinsHelper::getCoins(), 1);
    }
}

TEST_F(CoinEffectTest, AimsWhereTheTargetWasWhenItStarted) {
    // One step of 0.1 s is half of this flight, so the coin should be midway between its start and
    // the target's old place.
    effect->timeTakenDuringLerp = 0.2f;
    Vec3 end = target->worldPosition();
    effect->StartLerping();
    target->position(400, 100);  // the target moves away
    world().step(0.1);
    EXPECT_NEAR(coin->worldPosition().x, (effect->_startPosition.x + end.x) / 2, 0.05f);
    EXPECT_EQ(effect->_endPosition, end);
}

TEST_F(CoinEffectTest, TellsItsAwardWhenItLands) {
    auto award = std::make_shared<CoinAward>(3);
    effect->award = award;
    effect->StartLerping();
    // Thirty steps make half a second, enough for the default flight time to run out.
    for (int i = 0; i < 30; ++i) world().step(1.0 / 60.0);
    EXPECT_EQ(award->owed(), 2);
    EXPECT_EQ(CoinsHelper::getCoins(), 1);
}

// With no target the end point is the coin's own position, yet the flight still runs and credits
// its coin.
TEST_F(CoinEffectTest, ACoinWithoutTargetLandsWhereItIs) {
    effect->endObject = nullptr;
    Vec3 at = coin->worldPosition();
    effect->StartLerping();
    EXPECT_EQ(effect->_endPosition, at);
    for (int i = 0; i < 20; ++i) world().step(1.0 / 60.0);
    EXPECT_EQ(CoinsHelper::getCoins(), 1);
}

TEST_F(CoinEffectTest, StartingLowersTheCountdownOfTheBurst) {
    auto* label = world().createObject("TextCoinDown", canvas)->addComponent<engine::Text>();
    effect->textDown = label;
    // The last coin clears the label instead of leaving "+0". Spaces around the number are
    // tolerated and a missing plus is added, so "+ 7 " becomes "+6" and "3" becomes "+2".
    const std::pair<std::string, std::string> cases[] = {
        {"+10", "+9"}, {"+2", "+1"}, {"+1", ""}, {"+ 7 ", "+6"}, {"3", "+2"},
        // Not a count of coins: the label is left as it was.
        {"", ""}, {"+0", "+0"}, {"coins", "coins"}, {"+-4", "+-4"}};
    // The same coin is started again and again; no step runs in between, so it never lands and
    // only the label changes.
    for (const auto& [before, after] : cases) {
        label->setText(before);
        effect->StartLerping();
        EXPECT_EQ(label->text(), after) << "from \"" << before << "\"";
    }
}

// landed() only lowers the debt and leaves the wallet alone, while settle() pays: 5 + 7 = 12,
// where 15 would mean the three landings had been credited here as well. The second settle() finds
// nothing owed, so calling it twice is harmless.
TEST(CoinAwardTest, SettlingCreditsWhatIsStillOwedOnce) {
    testing_support::DataWorld data;
    CoinsHelper::saveCoins(5);
    CoinAward award(10);
    for (int i = 0; i < 3; ++i) award.landed();
    EXPECT_EQ(award.owed(), 7);
    EXPECT_EQ(award.settle(), 7);
    EXPECT_EQ(CoinsHelper::getCoins(), 12);
    EXPECT_EQ(award.settle(), 0);
    EXPECT_EQ(CoinsHelper::getCoins(), 12);
    // More landings than the award never owe a negative amount.
    CoinAward small(1);
    small.landed();
    small.landed();
    EXPECT_EQ(small.owed(), 0);
    // A negative award is held at zero from the start.
    EXPECT_EQ(CoinAward(-3).owed(), 0);
}

}  // namespace
