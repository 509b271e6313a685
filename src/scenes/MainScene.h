#pragma once
// "MainScene", the main menu: the title screen the game opens on.
//
// Objects: CanvasMain (the root, full screen)
//   ImageBackground (gradient and soft lights), Decor (question marks), Logo (badge,
//   TextTitle, ribbon with TextSubtitle, TextTagline), CoinBar (ImageCoin,
//   TextCoins: the balance stored under "game_coins"), TextVersion.

namespace engine {
class World;
}

namespace scenes {

inline constexpr const char* MAIN_SCENE = "MainScene";

void buildMainScene(engine::World& world);

}  // namespace scenes
