/*
 * Releases the coins of an award one by one, each a CoinEffect that credits itself on landing.
 * start writes the full count into the label and begins the burst, which copies the target and the
 * award, so both must be set before start runs.
 */
#include "flow/CoinsEffect.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "flow/CoinEffect.h"
#include "flow/DailyCoinsManager.h"

void CoinsEffect::start() {
    if (auto* label = textCoinDown.get()) label->setText("+" + std::to_string(DailyCoinsManager::coinsToUp));
    startRoutine(createCoinsEffect());
}

engine::Routine CoinsEffect::createCoinsEffect() {
    return burst(coinEffectPref, coinsNewCoins, coinsUpMeter, paquetCoin, textCoinDown, award,
                 DailyCoinsManager::coinsToUp, FLIGHT_SECONDS, INTERVAL_SECONDS);
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the first wait.
engine::Routine CoinsEffect::burst(engine::Prefab coin, engine::Ref<engine::GameObject> spawn,
                                   engine::Ref<engine::GameObject> target, engine::Ref<engine::GameObject> group,
                                   engine::Ref<engine::Text> countdown, CoinAwardRef award, int count,
                                   float flightSeconds, float interval) {
    co_await engine::waitSeconds(1);
    engine::World& world = engine::World::current();
    for (int i = 0; i < count; ++i) {
        // Fetched anew for each coin, since the node may have gone during the wait.
        engine::GameObject* node = spawn.get();
        if (!node || !coin) break;  // whatever is owed is credited when the award's screen goes
        engine::GameObject* c = world.instantiate(coin, node);
        if (!c) break;
        c->rect().localScale = node->rect().localScale;
        c->setWorldPosition(node->worldPosition());
        if (auto* effect = c->getComponent<CoinEffect>()) {
            if (flightSeconds > 0) effect->timeTakenDuringLerp = flightSeconds;
            effect->endObject = target;
            effect->textDown = countdown;
            effect->award = award;
            effect->StartLerping();
        }
        co_await engine::waitSeconds(interval);
    }
    // With this class's constants the last coin has 0.15 + 0.2 = 0.35 s before the group is
    // hidden, longer than its 0.3 s flight.
    co_await engine::waitSeconds(0.2);
    if (auto* g = group.get()) g->setActive(false);
}
