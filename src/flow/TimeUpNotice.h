#pragma once
// The end screen's notice that the game ended because the clock ran out.

#include "engine/Component.h"
#include "engine/Ref.h"

class TimeUpNotice : public engine::Component {
public:
    engine::Ref<engine::GameObject> notice;
    void onEnable() override;
};
