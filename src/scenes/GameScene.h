#pragma once
// "GameSceneGame", the game screen: one question per load of the scene.
//
// Objects (root "CanvasGame": CanvasGame, Timer, BackButton, AudioSource):
//   TopBar: ButtonBack, LevelPill (TextNivellCaption, TextNivell), CoinBar (TextCoins)
//   ScorePill: TextScore
//   PanelQuestion (Animator with "showText"): Card, TextQuestion
//   Answers: ButtonAnswer1 .. ButtonAnswer4 (Button + ButtonAnswer; Badge with
//     the letter, TextAnswer, MarkCorrect / MarkIncorrect, ImagePublic gauge)
//   Jokers: ButtonHelp50 (price TextCoinsAjuda), ButtonNewQuestion (price
//     TextCoinsAjudaNew), ButtonFinish
//   TextPointsSumar: the flying points label, hidden while idle
//   PanelNoQuestion (hidden): a card with the "no_question" text and ButtonBackToMenu

namespace engine {
class World;
}

namespace scenes {

inline constexpr const char* GAME_SCENE = "GameSceneGame";

void buildGameScene(engine::World& world);

}  // namespace scenes
