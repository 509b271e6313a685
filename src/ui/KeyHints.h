#pragma once
// The small key hints beside the answers' letters (1 to 4): shown only once
// the player has used a keyboard, so touch players never see them.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class KeyHints : public engine::Component {
public:
    // Set by the window's and the scripts' key handling on the first key.
    static inline bool keyboardUsed = false;
    static void resetStatics() { keyboardUsed = false; }

    std::vector<engine::Ref<engine::GameObject>> hints;

    void onEnable() override;
    void update() override;
    // The keyboard is input, and input gets a frame.
    double idleUntil() const override { return IDLE_FOREVER; }

private:
    void show(bool on);
    bool shown_ = false;
};
