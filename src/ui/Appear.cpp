/*
 * Each showing puts the panel back at its offset spot, and fixed steps then ease it to the
 * position that awake saved. awake has to read that position before onEnable overwrites it.
 */
#include "ui/Appear.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/SmoothDamp.h"

void Appear::awake() {
    engine::Vec2 p = gameObject().rect().anchoredPosition;
    startPos = {p.x, p.y, 0};
}

void Appear::onEnable() {
    engine::Vec3 shown = startPos + distance;
    gameObject().rect().anchoredPosition = {shown.x, shown.y};
    startRoutine(iMove(delay));
}

double Appear::idleUntil() const {
    if (!move) return IDLE_FOREVER;
    return gameObject().rect().anchoredPosition == engine::Vec2{startPos.x, startPos.y} ? IDLE_FOREVER : BUSY;
}

engine::Routine Appear::iMove(float waitTime) {
    co_await engine::waitSeconds(waitTime);
    // Stays set from here on, so later showings glide from their first fixed step.
    move = true;
}

void Appear::fixedUpdate() {
    if (!move) return;
    engine::Vec2& position = gameObject().rect().anchoredPosition;
    // Exact comparison is enough: smoothDamp returns the target itself once the panel arrives.
    if (position == engine::Vec2{startPos.x, startPos.y}) return;  // home: nothing moves
    engine::Vec2 v{velocity.x, velocity.y};
    position = ui::smoothDamp(position, {startPos.x, startPos.y}, v, smoothTime, ui::NO_MAX_SPEED,
                              float(engine::World::current().time().fixedDeltaTime));
    velocity = {v.x, v.y, velocity.z};
}
