#pragma once
// The flying coin: one coin picture with a CoinEffect, created by the coin
// bursts of the end-of-game screen and the daily gift.

#include "engine/Resources.h"

namespace engine {
class World;
}

namespace scenes {

inline constexpr const char* FLYING_COIN_TEMPLATE = "CoinEffect";

engine::Prefab flyingCoinPrefab();
void registerCoinTemplates(engine::World& world);

}  // namespace scenes
