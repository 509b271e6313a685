#pragma once
// Moving between the scenes of the game, and starting a game of a mode.

#include <string>

#include "engine/Component.h"

class SceneManagerVelmor : public engine::Component {
public:
    static inline const std::string MainScene = "MainScene";
    static inline const std::string GameSceneGame1 = "GameSceneGame";
    static inline const std::string GameSelectLevel = "GameSelectLevel";
    static inline const std::string FinishScene = "FinishScene";

    // For on-screen buttons.
    void openScene(const std::string& scene) { openSceneStatic(scene); }
    void openScene(int game) { goToScene(game); }

    static void openSceneStatic(const std::string& scene);
    // A new game of that mode: the mode is stored first, because the points
    // key depends on it; then points 0 and question 1.
    static void goToScene(int game);
    static std::string selectGame(int game);
    static std::string loadedLevelName();
};
