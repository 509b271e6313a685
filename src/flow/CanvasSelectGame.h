#pragma once
// The level grid of the levels mode: one button per unlocked level, in a
// scrolling grid.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Ui.h"

class CanvasSelectGame : public engine::Component {
public:
    engine::Ref<engine::GameObject> contentScroll;
    engine::Ref<engine::GameObject> gridLayout;
    engine::Prefab levelButtonTemplate;
    engine::SpriteRef BlockLevel;
    std::vector<engine::Ref<engine::GameObject>> buttons;
    float hightCellSize = 0;
    float colums = 0;
    float margeADS = 150;

    void onEnable() override;
    void start() override;
};

// On each level button: remembers its level and starts it when pressed.
class ButtonLevel : public engine::Component {
public:
    engine::Ref<engine::Button> b;
    int level = 0;
    void awake() override;
    void onClick();
};
