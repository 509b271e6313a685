// When the world needs its next frame, for a window that sleeps while nothing
// moves: never later than something can change, never every frame for nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/Ui.h"
#include "engine/WebRequest.h"
#include "engine/World.h"
#include "platform/MainThread.h"
#include "support/LocalHttpServer.h"

using namespace engine;

namespace {

constexpr double FRAME = 1.0 / 60.0;
// What idleSeconds() answers when no frame is due at all.
constexpr double NEVER = std::numeric_limits<double>::infinity();

// Holds routines; has no per-frame call of its own.
class Holder : public Component {};

// Works every frame, or says it waits for input.
class Worker : public Component {
public:
    bool waitsForInput = false;
    void update() override {}
    // BUSY asks for a frame at once, while IDLE_FOREVER lets the world sleep as far as this
    // component is concerned.
    double idleUntil() const override { return waitsForInput ? IDLE_FOREVER : BUSY; }
};

// The routine keeps a reference to done, so the flag must outlive the wait; the tests pass the one
// inside Idle.
Routine waitGame(double s, bool& done) {
    co_await waitSeconds(s);
    done = true;
}
Routine waitReal(double s) { co_await waitRealSeconds(s); }
Routine waitFrame() { co_await nextFrame(); }
// The condition is taken by value so that the waiting routine owns it. A reference to a lambda
// passed in the call would dangle after the first suspension.
Routine waitFor(std::function<bool()> p) { co_await waitUntil(std::move(p)); }

// One object with a holder of routines, its start and its first fixed step
// behind it (the first visit of each call finds it has none).
struct Idle {
    World world;
    GameObject* obj = nullptr;
    Holder* holder = nullptr;
    bool done = false;
    // The two steps are also why later tests expect 2 * FRAME on the clocks and a frame count of
    // 2.
    Idle() {
        world.registerScene("S", [&](World& w) {
            obj = w.createObject("A");
            holder = obj->addComponent<Holder>();
        });
        world.loadScene("S");
        world.step(FRAME);
        world.step(FRAME);
    }
};

TEST(WorldIdle, TheNextFrameIsDueWhenSomethingCanChangeInIt) {
    struct Case {
        const char* what;
        std::function<void(Idle&)> make;
        double expected;
    } cases[] = {
        {"nothing at all", [](Idle&) {}, NEVER},
        {"a routine waiting 3 s of game time", [](Idle& t) { t.holder->startRoutine(waitGame(3, t.done)); }, 3},
        {"the same at half speed",
         [](Idle& t) {
             // At half speed 3 s of game time take 3 / 0.5 = 6 s of real time, and real time is
             // what idleSeconds() counts.
             t.world.setTimeScale(0.5);
             t.holder->startRoutine(waitGame(3, t.done));
         },
         6},
        {"the same with the game clock stopped",
         [](Idle& t) {
             // With scale 0 the game clock stands still, so the 3 s never pass and no frame is
             // due.
             t.world.setTimeScale(0);
             t.holder->startRoutine(waitGame(3, t.done));
         },
         NEVER},
        {"a routine waiting 2 s of real time", [](Idle& t) { t.holder->startRoutine(waitReal(2)); }, 2},
        {"the earlier of two", [](Idle& t) {
             // The world must wake for whichever wait ends first: min(3, 2) = 2.
             t.holder->startRoutine(waitGame(3, t.done));
             t.holder->startRoutine(waitReal(2));
         }, 2},
        {"a routine waiting a frame", [](Idle& t) { t.holder->startRoutine(waitFrame()); }, 0},
        {"a routine waiting for a condition", [](Idle& t) { t.holder->startRoutine(waitFor([] { return false; })); }, 0},
        {"a routine of a switched-off object",
         [](Idle& t) {
             // Waiting for the next frame would give 0 on an active object; switched off, the
             // routine no longer asks for a frame.
             t.holder->startRoutine(waitFrame());
             t.obj->setActive(false);
         },
         NEVER},
        {"a component at work every frame", [](Idle& t) { t.obj->addComponent<Worker>(); }, 0},
        {"a component that waits for input",
         [](Idle& t) { t.obj->addComponent<Worker>()->waitsForInput = true; }, 0},  // its start is still due
        {"the back key", [](Idle& t) { t.world.pressBack(); }, 0},
        {"an animation at rest", [](Idle& t) { t.obj->addComponent<Animator>(); }, 0},  // its start is due
        {"a task posted for 1.5 s from now", [](Idle&) { platform::MainThread::postAfter(1.5, [] {}); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Idle t;
        c.make(t);
        double seconds = t.world.idleSeconds();
        // The difference of two infinities is not a number, so the endless case is checked by kind
        // and not by distance.
        if (std::isinf(c.expected))
            EXPECT_TRUE(std::isinf(seconds)) << seconds;
        else
            EXPECT_NEAR(seconds, c.expected, 1e-6);
    }
}

TEST(WorldIdle, ComponentsWaitingForInputOrForATaskLetTheWorldSleepOnceStarted) {
    Idle t;
    t.obj->addComponent<Worker>()->waitsForInput = true;
    t.obj->addComponent<Animator>();
    t.world.step(FRAME);  // their starts
    EXPECT_TRUE(std::isinf(t.world.idleSeconds()));
    platform::MainThread::postAfter(1.5, [] {});
    t.world.step(FRAME);  // the services' hidden object starts
    // The step that starts the hidden object uses up one frame of the 1.5 s, which leaves about
    // 1.483 s.
    EXPECT_NEAR(t.world.idleSeconds(), 1.5 - FRAME, 1e-6);
}

TEST(WorldIdle, ARoutineFiresInTheFrameAfterTheSleepItAskedFor) {
    Idle t;
    t.holder->startRoutine(waitGame(3, t.done));
    double sleep = t.world.idleSeconds();
    // Sleeps one frame less than asked, 3 - 1/60 s, so that the step after it completes the 3 s
    // exactly. Passing idle time moves the clocks but resumes no routine, so done is still false.
    t.world.passIdleTime(sleep - FRAME);
    EXPECT_FALSE(t.done);
    t.world.step(FRAME);
    EXPECT_TRUE(t.done) << "the wait is over in the first frame after the sleep";
    EXPECT_NEAR(t.world.time().time, 2 * FRAME + 3, 1e-6);
    EXPECT_NEAR(t.world.time().unscaledTime, 2 * FRAME + 3, 1e-6);
}

TEST(WorldIdle, TimePassedWhileIdleMovesTheGameTheRealClockAndTheDate) {
    Idle t;
    t.world.clock().setLocal({2026, 12, 24, 23, 59, 0});
    t.world.setTimeScale(2);
    // The 90 s are real time. At scale 2 the game clock moves by 180 s, while the date follows
    // real time: 23:59:00 plus 90 s is 00:00:30 on the next day.
    t.world.passIdleTime(90);
    EXPECT_NEAR(t.world.time().unscaledTime, 2 * FRAME + 90, 1e-9);
    EXPECT_NEAR(t.world.time().time, 2 * FRAME + 180, 1e-9);
    EXPECT_EQ(t.world.clock().localNow(), (DateTime{2026, 12, 25, 0, 0, 30}));
    uint64_t frames = t.world.time().frameCount;
    EXPECT_EQ(frames, 2u) << "no frames ran";
}

TEST(WorldIdle, AWebRequestOnItsWayIsPolledEveryFrame) {
    Idle t;
    testing_support::LocalHttpServer server;
    // The server gives no answer, so the request stays under way until it is aborted.
    server.on("/slow", {.hang = true});
    EXPECT_TRUE(std::isinf(t.world.idleSeconds()));
    WebRequest request = WebRequest::get(server.url("/slow"));
    // An answer may arrive at any moment and is only noticed by polling, so the next frame is due
    // at once.
    EXPECT_EQ(t.world.idleSeconds(), 0);
    request.abort();
    // The abort takes effect without a step in between, and the world may sleep again.
    EXPECT_TRUE(std::isinf(t.world.idleSeconds()));
}

}  // namespace
