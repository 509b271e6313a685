#pragma once
// "CanvasToastDailyCoins", the toast of the daily gift: the gift message in
// the toast's pill, the coins of the gift beside it ("+10" counting down),
// and the CoinsEffect that flies them into the scene's coin label.
//
// Objects: root (tag "Toast") > Toast (the pill) > TextToast, PaquetCoin >
//   ImageCoin > CoinsNewCoins (where the coins start), TextCoinDown.
// The daily gift sets the CoinsEffect's target (coinsUpMeter) when it shows
// the toast.

namespace engine {
class World;
}

namespace scenes {

void registerDailyCoinsToast(engine::World& world);

}  // namespace scenes
