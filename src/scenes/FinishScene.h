#pragma once
// "FinishScene", the end-of-game screen.
//
// Objects (root "CanvasFinish": CanvasFinish, BackButton):
//   TopBar: ButtonBack, CoinBar (the wallet: TextWalletCoins, and CoinsUpMeter
//     on its coin, where the earned coins land)
//   Result: ImageTema (the mode's picture), TextCompleto, TextInfo
//   ScoreCard: TextActual, TextBest
//   PaquetCoin (the award): ImageCoinAward with CoinsNewCoins (where the coins
//     start), TextCoins ("+10", which counts down as the coins fly)
//   Buttons: ButtonNext, ButtonLeaderBoard, ButtonArchievements, ButtonShare
//
// The award label is "TextCoins", as the screen's field is called; the
// wallet's label is "TextWalletCoins" so that a script finds each by name.

namespace engine {
class World;
}

namespace scenes {

inline constexpr const char* FINISH_SCENE = "FinishScene";

void buildFinishScene(engine::World& world);

}  // namespace scenes
