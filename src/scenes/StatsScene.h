#pragma once
// "StatsScene", the player's statistics in the current language.
//
// Objects (root "CanvasStats": CanvasStats, BackButton to the menu):
//   TopBar: ButtonBack, TextTitle; TextLanguage
//   CardOverview: six tiles (TextGamesContinuous, TextGamesLevels,
//     TextAnswered, TextRight, TextBestRun, TextJokers) with their captions
//   CardDifficulty: per difficulty "Difficulty1".."Difficulty5", a bar
//     ("BarDifficultyN") and its share ("TextDifficultyN")
//   CardTopics: per topic "Topic_<code>", icon, name, bar ("BarTopic_<code>")
//     and share ("TextTopic_<code>")

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace scenes {

inline constexpr const char* STATS_SCENE = "StatsScene";

void buildStatsScene(engine::World& w);
// The main menu's round "ButtonStats", at the right end of the game-services row.
void buildStatsButton(engine::World& w, engine::GameObject* canvas);

}  // namespace scenes
