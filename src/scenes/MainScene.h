#pragma once
// "MainScene", the main menu: the title screen the game opens on.
//
// Objects, in the order they wake:
//   App (start-up: language, log switch, first-run coins), FullBanner (the
//   interstitial, which survives scene changes),
//   CanvasMain (DailyCoinsManager, SceneManagerVelmor, BackButton that quits):
//     ImageBackground (gradient and soft lights), Decor (question marks), Logo
//     (badge, TextTitle, ribbon with TextSubtitle, TextTagline), CoinBar
//     (ImageCoin with CoinsUpMeter, TextCoins: the balance stored under
//     "game_coins"), Modes (ButtonGame1: the continuous game, ButtonGame2: the
//     levels mode), GameServices (PlayGames; SignIn/ButtonSignIn, PanelSignIn
//     with ButtonLeaderBoard and ButtonArchievements), TextVersion, and empty
//     places kept for what joins the menu later: MenuSlot, FlagSlot,
//     SpeechSlot, BannerSlot, DialogSlot.

namespace engine {
class World;
}

namespace scenes {

inline constexpr const char* MAIN_SCENE = "MainScene";

void buildMainScene(engine::World& world);

}  // namespace scenes
