#include "ui/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace ui {

using engine::Vec2;

Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec2 delta = current - target;
    float maxLength = maxSpeed * smoothTime;
    float length = std::hypot(delta.x, delta.y);
    if (length > maxLength && length > 0) delta = delta * (maxLength / length);
    Vec2 movedTarget = current - delta;
    Vec2 p = (velocity + delta * omega) * deltaTime;
    velocity = (velocity - p * omega) * k;
    Vec2 result = movedTarget + (delta + p) * k;
    // Past the target as seen from where we were: stop on it.
    Vec2 toTarget = target - current, beyond = result - target;
    if (toTarget.x * beyond.x + toTarget.y * beyond.y > 0) {
        velocity = {0, 0};
        return target;
    }
    // NOTE: in floats the last hair's breadth never closes (a card stood a
    // sixty-thousandth of a unit short with a speed it never lost, and kept
    // the menu busy every frame). Within a thousandth of a unit, far below a
    // pixel, it has arrived.
    constexpr float ARRIVED = 0.001f;
    if (std::abs(beyond.x) < ARRIVED && std::abs(beyond.y) < ARRIVED) {
        velocity = {0, 0};
        return target;
    }
    return result;
}

}  // namespace ui
