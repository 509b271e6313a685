#pragma once
// The topic of the question on screen, on the question card: its icon and
// its name in the current language. It follows every new question (the
// new-question joker included).

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

class TopicLabel : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> icon;

    void update() override;
    void refresh();

private:
    uint64_t shown_ = ~uint64_t(0);
};
