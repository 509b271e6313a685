#pragma once
// Work handed back to the game's main thread. The stand-ins for outside
// services answer through here: a result handler or an advert event is never
// run inside the call that caused it (a caller may be half-way through
// changing its own state), but from the per-frame update of a hidden object
// that survives scene changes, on a later frame.
//
// Tasks die with the world they were posted to.

#include <cstddef>
#include <functional>

namespace platform {

class MainThread {
public:
    using Task = std::function<void()>;
    // Runs `task` at the next frame's update (or later in this frame's, when
    // the dispatcher has not been visited yet): never before post() returns.
    static void post(Task task);
    // Runs `task` once `gameSeconds` of scaled game time have passed.
    static void postAfter(double gameSeconds, Task task);
    // Tasks still waiting in the current world.
    static size_t pendingCount();
    // The name of the hidden object that runs the tasks.
    static constexpr const char* DISPATCHER_NAME = "PlatformServices";
};

}  // namespace platform
