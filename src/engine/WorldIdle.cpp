// When the world needs its next frame, so that a window can sleep until then.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/WebRequest.h"
#include "engine/World.h"

namespace engine {

namespace {
constexpr double NOW = 0;
constexpr double NEVER = std::numeric_limits<double>::infinity();
}  // namespace

double World::idleSeconds() const {
    if (backPending_ || !pendingScene_.empty() || !destroyQueue_.empty()) return NOW;
    if (WebRequest::activeCount() > 0) return NOW;  // polled once a frame
    for (const Entry& e : starts_)
        if (e.c && live::alive(e.id) && e.c->isActiveAndEnabled()) return NOW;

    double gameUntil = Component::IDLE_FOREVER;  // scaled game time
    double realUntil = NEVER;                    // unscaled time
    auto busy = [](const Entry& e) {
        return live::alive(e.id) && e.c->stage_ == Component::Stage::Started && e.c->isActiveAndEnabled();
    };
    for (const Entry& e : updaters_)
        if (busy(e) && e.c->usesUpdate_) gameUntil = std::min(gameUntil, e.c->idleUntil());
    // A stopped game clock runs no fixed steps.
    if (time_.timeScale > 0)
        for (const Entry& e : fixedUpdaters_)
            if (busy(e) && e.c->usesFixedUpdate_) gameUntil = std::min(gameUntil, e.c->idleUntil());
    for (const Entry& e : routineOwners_) {
        if (!live::alive(e.id) || !e.c->isActiveAndEnabled()) continue;
        for (const Routine& r : e.c->routines_) {
            if (r.done()) continue;
            const Routine::promise_type& p = r.handle().promise();
            switch (p.wait) {
                case Routine::Wait::ScaledTime: gameUntil = std::min(gameUntil, p.until); break;
                case Routine::Wait::RealTime: realUntil = std::min(realUntil, p.until); break;
                case Routine::Wait::None:
                case Routine::Wait::Frame:
                case Routine::Wait::Until: return NOW;  // looked at every frame
            }
        }
    }
    if (gameUntil <= time_.time) return NOW;
    double seconds = realUntil - time_.unscaledTime;
    // A stopped game clock (time scale 0) wakes nothing timed in game time.
    if (std::isfinite(gameUntil) && time_.timeScale > 0)
        seconds = std::min(seconds, (gameUntil - time_.time) / time_.timeScale);
    return std::max(NOW, seconds);
}

void World::passIdleTime(double realSeconds) {
    if (!(realSeconds > 0) || inFrame_) return;
    time_.unscaledTime += realSeconds;
    double scaled = realSeconds * time_.timeScale;
    time_.time += scaled;
    // The fixed steps slept through had nothing to do; the remainder the
    // next frame carries stays as it was.
    time_.fixedTime += scaled;
    clock_.setElapsed(time_.unscaledTime);
}

}  // namespace engine
