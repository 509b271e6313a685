#pragma once
// The device back key (Escape on the desktop) and an optional on-screen back
// button: both go to `scene`, or quit the app when `isQuitOnBack` is set.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

class BackButton : public engine::Component {
public:
    bool isQuitOnBack = false;
    std::string scene = "MainScene";
    engine::Ref<engine::Button> ButtonBack;

    void start() override;
    void update() override;
    // The back key is input, and input gets a frame.
    double idleUntil() const override { return IDLE_FOREVER; }
    void DoBack();
};
