#pragma once
// The start-up component of the first scene: decides the process-wide
// switches and hands out the first-run coins once per installation.

#include "engine/Component.h"

class App : public engine::Component {
public:
    bool isAdsFree = false;
    bool isDebugVelmor = true;
    static constexpr int FIRST_RUN_COINS = 250;

    void awake() override;
    void start() override;

    static bool isFirstCoins();
    static void saveFirstCoins(int firtsCoins);
};
