#include "scenes/DailyCoinsToast.h"

#include "engine/World.h"
#include "flow/CoinsEffect.h"
#include "flow/DailyCoinsManager.h"
#include "scenes/CoinTemplates.h"
#include "scenes/GameArt.h"
#include "scenes/Templates.h"

namespace scenes {

using engine::GameObject;
namespace palette = art::palette;

namespace {

void buildDailyCoinsToast(GameObject& root) {
    engine::World& w = root.world();
    art::registerGameArt(w.resources());
    GameObject* pill = buildToastShape(root);
    // Taller than a plain toast, with the gift's coins on the left; it comes
    // in under the wallet, where its coins go, and keeps the menu's buttons clear.
    pill->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, -124).size(640, 132);
    // The message takes the room right of the coins, with a margin on both sides.
    if (GameObject* text = pill->find("TextToast")) {
        constexpr float left = 224, right = 40;
        text->anchors({0, 0}, {1, 1}).size(-(left + right), -24).position((left - right) / 2, 0);
        if (auto* t = text->getComponent<engine::Text>()) t->bold = true;
    }
    GameObject* group = w.createObject("PaquetCoin", pill);
    group->anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(20, 0).size(180, 100);
    GameObject* coin = art::image(w, group, "ImageCoin", palette::WHITE, w.resources().sprite(art::SPRITE_COIN));
    coin->anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(0, 0).size(80, 80);
    art::passThrough(*coin);
    GameObject* spawn = w.createObject("CoinsNewCoins", coin);
    spawn->stretch();
    engine::Text* countdown = art::label(w, group, "TextCoinDown", "+" + std::to_string(DailyCoinsManager::coinsToUp),
                                         44, palette::GOLD);
    countdown->bold = true;
    countdown->gameObject().anchors({0, 0}, {1, 1}).size(-88, 0).position(44, 0);
    countdown->raycastTarget = false;

    auto* effect = pill->addComponent<CoinsEffect>();
    effect->coinEffectPref = flyingCoinPrefab();
    effect->coinsNewCoins = spawn;
    effect->paquetCoin = group;
    effect->textCoinDown = countdown;
}

}  // namespace

void registerDailyCoinsToast(engine::World& world) {
    world.resources().addPrefab({DailyCoinsManager::TOAST_TEMPLATE, buildDailyCoinsToast});
}

}  // namespace scenes
