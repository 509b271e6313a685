#pragma once
// The coin burst of the daily-gift toast: releases one flying coin after
// another into the wallet's coin label.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "flow/CoinAward.h"

class CoinsEffect : public engine::Component {
public:
    engine::Prefab coinEffectPref;
    engine::Ref<engine::GameObject> coinsNewCoins;
    engine::Ref<engine::GameObject> coinsUpMeter;
    engine::Ref<engine::GameObject> paquetCoin;
    engine::Ref<engine::Text> textCoinDown;
    CoinAwardRef award;

    static constexpr float FLIGHT_SECONDS = 0.3f;
    static constexpr float INTERVAL_SECONDS = 0.15f;

    void start() override;
    engine::Routine createCoinsEffect();

    // The burst of one award: `count` coins from the spawn node, one every
    // `interval` seconds (a flight time of 0 keeps the coin's own). Shared by
    // the daily gift and the end-of-game screen.
    static engine::Routine burst(engine::Prefab coin, engine::Ref<engine::GameObject> spawn,
                                 engine::Ref<engine::GameObject> target, engine::Ref<engine::GameObject> group,
                                 engine::Ref<engine::Text> countdown, CoinAwardRef award, int count,
                                 float flightSeconds, float interval);
};
