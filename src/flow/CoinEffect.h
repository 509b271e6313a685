#pragma once
// One flying coin: moves in a straight line to its target in a fixed time,
// lowers the burst's countdown label when it starts and credits one coin to
// the wallet when it lands.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Ui.h"
#include "flow/CoinAward.h"

class CoinEffect : public engine::Component {
public:
    float timeTakenDuringLerp = 0.2f;
    bool isLerping = false;
    engine::Vec3 _startPosition;
    engine::Vec3 _endPosition;
    engine::Ref<engine::GameObject> endObject;
    float _timeStartedLerping = 0;
    engine::Ref<engine::Text> textDown;
    // The award this coin belongs to; it is told when the coin lands.
    CoinAwardRef award;

    void StartLerping();
    void fixedUpdate() override;

    // "+7" -> "+6", "+1" -> "": the countdown of the coins still to fly.
    static bool countDown(engine::Text& label);
};
