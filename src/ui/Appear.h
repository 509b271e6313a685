#pragma once
// Slides a panel into its place each time it is shown: it appears `distance`
// away from where the scene put it and, after `delay` seconds the first
// time (at once on later showings), glides home, slowing as it arrives.

#include "engine/Component.h"
#include "engine/Math.h"

class Appear : public engine::Component {
public:
    engine::Vec3 distance;
    engine::Vec3 startPos;  // the resting place, taken at creation
    float delay = 0;
    bool move = false;      // set once the first delay has passed
    float smoothTime = 0.5f;
    engine::Vec3 velocity;

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
    // Home, or still waiting out its delay (a routine), nothing moves.
    double idleUntil() const override;

private:
    engine::Routine iMove(float waitTime);
};
