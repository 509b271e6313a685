/*
 * Decides when a suspended coroutine may go on. Each await_suspend writes a kind of wait and its
 * condition into the promise. ready() tests that against the clocks and frame number it is given,
 * and resume() clears it and runs the body to its next wait.
 */
#include "engine/Routine.h"

#include "engine/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing the current exception is the way to sort it by type here.
        throw;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "an exception that is not a std::exception";
    }
    // The world logs it with its component's names and switches that off.
}

bool Routine::ready(double scaledTime, double realTime, uint64_t frame) const {
    if (done()) return false;
    const auto& p = handle_.promise();
    switch (p.wait) {
        case Wait::None: return true;
        case Wait::ScaledTime: return scaledTime >= p.until;
        case Wait::RealTime: return realTime >= p.until;
        // Strictly later, so a wait begun in frame 10 ends in frame 11 at the earliest.
        case Wait::Frame: return frame > p.frame;
        case Wait::Until: return !p.predicate || p.predicate();
    }
    return true;
}

void Routine::resume() {
    if (done()) return;
    auto& p = handle_.promise();
    // Cleared first, as the next co_await writes its own wait into this promise.
    p.wait = Wait::None;
    p.predicate = nullptr;
    handle_.resume();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::Wait::ScaledTime;
    p.until = World::current().time().time + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::Wait::RealTime;
    p.until = World::current().time().unscaledTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::Wait::Frame;
    p.frame = World::current().time().frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::Wait::Until;
    p.predicate = predicate;
}

}  // namespace engine
