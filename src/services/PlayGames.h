#pragma once
// The game-services connection: the player's sign-in (automatically at
// start, until an automatic attempt is refused; then only by the button), a
// leaderboard per game mode, five achievements tied to the highest level,
// and the client's own leaderboard and achievement screens. The component
// sits in the menu scene with the sign-in button and the signed-in panel;
// the static operations serve every screen.

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

class PlayGames : public engine::Component {
public:
    // Scene fields.
    engine::Ref<engine::GameObject> panelIsSignIn;  // holds "ButtonLeaderBoard" and "ButtonArchievements"
    engine::Ref<engine::GameObject> buttonSignIn;

    // The controls of the component created last.
    static inline engine::Ref<engine::GameObject> panelSignInStatic;
    static inline engine::Ref<engine::Button> buttonsIsSignInStatic;
    static inline engine::Ref<engine::Button> buttonLeaderBoard;
    static inline engine::Ref<engine::Button> buttonArchievements;
    static void resetStatics() {
        panelSignInStatic = nullptr;
        buttonsIsSignInStatic = nullptr;
        buttonLeaderBoard = nullptr;
        buttonArchievements = nullptr;
    }

    static inline const std::string AUTOMATIC_SIGN_IN = "automaticSignIN";
    static inline const std::string FIRST_TIME_AUTOMATIC = "isFirtstTimeAutomatic";

    void awake() override;
    void start() override;

    static bool automaticSignIN();
    static void setAutomaticSignIN(int automaticSignIN);
    static bool isFirtstTimeAutomatic();
    static void saveFirstTime(int firtsTime);

    static void InicioSesionGooglePlayStatic();

    void showLeaderBoard();
    static void showLeaderBoardStatic();
    static void showLeaderBoard(const std::string& id);
    static void showLeaderBoardGameMode();
    static void reportScore(int poins);
    static void reportScore(int points, const std::string& id);

    void showArchivements();
    static void showArchivementsStatic();
    static void unlockArchievement(int correctes);
    static void unlockArchievement(const std::string& id);

    // The ids of the game-services console (settings).
    static std::string leaderboardId(int gameMode);
    static std::string achievementId(int number);  // 1 to 5
};
