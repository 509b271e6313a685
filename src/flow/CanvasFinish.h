#pragma once
// The end-of-game screen: stores the best score, tells the result (score,
// best score, level completed or failed), reports it to the game services
// and flies the earned coins into the wallet.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "flow/CoinAward.h"

class CanvasFinish : public engine::Component {
public:
    engine::Ref<engine::Text> textCoins;
    engine::Ref<engine::Text> textActual;
    engine::Ref<engine::Text> textBest;
    engine::Ref<engine::Text> textCompleto;
    engine::Ref<engine::Text> textInfo;
    engine::Prefab coinEffectPref;
    engine::Ref<engine::GameObject> coinsNewCoins;
    engine::Ref<engine::GameObject> coinsUpMeter;
    engine::Ref<engine::GameObject> paquetCoin;
    engine::Ref<engine::Text> textCoinDown;
    int coinsToUp = 10;
    int finishCoins = 0;
    engine::Ref<engine::Image> imageTema;
    engine::SpriteRef sprite1;
    engine::SpriteRef sprite2;

    static constexpr float COIN_INTERVAL_SECONDS = 0.1f;

    void onEnable() override;
    void onDisable() override;

    engine::SpriteRef getSpriteTema() const;
    void openLeaderBoard();
    void openAchivements();
    void sharePoints();
    void buttonClickSiguiente();
    engine::Routine createCoinsEffect();

    const CoinAwardRef& award() const { return award_; }

private:
    CoinAwardRef award_;
};
