#pragma once
// Routines: C++20 coroutines owned by a component, resumed by the world once a
// frame after the per-frame calls. A routine never outlives its component's
// object being deactivated or destroyed.
//
//   Routine blink(ButtonAnswer* b) {
//       b->setValidate();
//       co_await waitSeconds(0.3);
//       b->setNormal();
//   }
//   startRoutine(blink(button));   // runs at once up to the first co_await
//
// Clean-up that must run when a routine is cut short belongs in a scope guard
// (a local object's destructor): the frame is destroyed, never resumed.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace engine {

class Routine {
public:
    enum class Wait { None, ScaledTime, RealTime, Frame, Until };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0;     // ScaledTime / RealTime: resume when the clock reaches it
        uint64_t frame = 0;   // Frame: resume on a later frame than this
        std::function<bool()> predicate;  // Until
        std::string failure;  // set when the routine body threw

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // True when the routine waits for nothing that has not happened yet.
    bool ready(double scaledTime, double realTime, uint64_t frame) const;
    // Runs the routine up to its next co_await (or its end).
    void resume();
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

// --- what a routine can wait for --------------------------------------------

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Game time: stretched by the time scale, like every game timer.
inline WaitSeconds waitSeconds(double s) { return {s}; }

struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitRealSeconds waitRealSeconds(double s) { return {s}; }

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline NextFrame nextFrame() { return {}; }

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitUntil waitUntil(std::function<bool()> p) { return {std::move(p)}; }

// Anything with isDone() (a web request) can be waited for.
template <class T>
WaitUntil untilDone(T& thing) {
    return {[&thing] { return thing.isDone(); }};
}

}  // namespace engine
