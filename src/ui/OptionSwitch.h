#pragma once
// A switch in the menu's drop-down for one of the game's own options (fresh
// questions first, the stakes on screen): a track that is green while the
// option is on, with its knob to the right, and a tap that flips it. The
// option itself lives in the preferences; the switch only shows and sets it.

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

class OptionSwitch : public engine::Component {
public:
    std::function<bool()> isOn;
    std::function<void(bool)> setOn;
    engine::Ref<engine::Image> track;
    engine::Ref<engine::GameObject> knob;
    engine::Color colorOn{0.30f, 0.77f, 0.39f, 1};
    engine::Color colorOff{0.72f, 0.70f, 0.80f, 1};
    float knobTravel = 28;  // from the track's centre to either end

    void awake() override;
    void onEnable() override { show(); }
    // Flips the option and shows its new state.
    void flip();

private:
    void show();
};
