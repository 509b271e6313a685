/*
 * Describes the flying coin as a prefab, a name paired with a function that fills a given root
 * object, and stores it in the world's resources.
 */
#include "scenes/CoinTemplates.h"

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "flow/CoinEffect.h"
#include "scenes/GameArt.h"

namespace scenes {

engine::Prefab flyingCoinPrefab() {
    return {FLYING_COIN_TEMPLATE, [](engine::GameObject& root) {
                engine::World& w = root.world();
                // Must come before the sprite lookup below, so that the coin does not rely on a
                // scene having registered the art.
                art::registerGameArt(w.resources());
                root.size(58, 58);
                auto* img = root.addComponent<engine::Image>();
                img->sprite = w.resources().sprite(art::SPRITE_COIN);
                // A coin in the air never takes a tap meant for a button.
                img->raycastTarget = false;
                root.addComponent<CoinEffect>();
            }};
}

void registerCoinTemplates(engine::World& world) { world.resources().addPrefab(flyingCoinPrefab()); }

}  // namespace scenes
