#pragma once
// Critically damped smoothing toward a target, one step at a time: the
// motion of the sliding panels. It slows down as it arrives and never
// overshoots; `velocity` carries over from one step to the next.

#include <limits>

#include "engine/Math.h"

namespace ui {

inline constexpr float NO_MAX_SPEED = std::numeric_limits<float>::infinity();

engine::Vec2 smoothDamp(engine::Vec2 current, engine::Vec2 target, engine::Vec2& velocity, float smoothTime,
                        float maxSpeed, float deltaTime);

}  // namespace ui
