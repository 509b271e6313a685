#pragma once
// The player's coin balance, the game's only currency, and the coin label of
// the current scene that shows every change at once.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

class CoinsHelper : public engine::Component {
public:
    static inline const std::string gameCoins = "game_coins";

    engine::Ref<engine::Text> TextCoins;
    // The label registered last; every balance change is written to it.
    static inline engine::Ref<engine::Text> textCoinsStatic;
    static void resetStatics() { textCoinsStatic = nullptr; }

    void awake() override;

    static int getCoins();
    static std::string getCoinsString();
    static void saveCoins(int coins);
    // Amounts below 1 do nothing at all.
    static void upCoins(int coins);
    // With a toast "+ N" run on `mb`.
    static void upCoins(engine::Component* mb, int coins);
    static void downCoins(int coins);
    static void downCoins(engine::Component* mb, int coins);
    static bool haveCoins(int coins);
    static void updateCoins();
};
