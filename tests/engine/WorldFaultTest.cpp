// A component whose callback or routine throws: the world logs it with the
// component's type and object, switches that component off and goes on, with
// nothing left half-listed for the next frame.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "engine/Ui.h"
#include "engine/World.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Names the place a Faulty throws from. The scene uses the same value to decide what must be done
// to reach that place.
enum class Where { Awake, Enable, Start, Update, FixedUpdate, Disable, Destroy, Routine, RoutineAtOnce, Click };

// Throws when the world resumes it a frame later, long after startRoutine has returned.
Routine throwAfterAFrame() {
    co_await nextFrame();
    throw std::runtime_error("boom in a routine");
}

// The co_return is not reached, but it makes this function a coroutine. Without it the call itself
// would throw inside onEnable, and the fault would count as one of onEnable() and not of a
// routine.
Routine throwAtOnce() {
    throw std::runtime_error("boom in a routine");
    co_return;
}

// Throws from one place; counts its per-frame calls to show it stays off.
class Faulty : public Component {
public:
    Where where = Where::Update;
    int updates = 0;
    int disables = 0;
    // Does nothing unless this is the chosen place, so each callback can call it without a check
    // of its own.
    void raise(Where w, const char* what) {
        if (where == w) throw std::runtime_error(what);
    }
    void awake() override { raise(Where::Awake, "boom in awake"); }
    // The Enable fault comes first, so nothing has been started when it throws. The routines and
    // the listener are only set up here and fail outside this callback's own code.
    void onEnable() override {
        raise(Where::Enable, "boom in onEnable");
        if (where == Where::Routine) startRoutine(throwAfterAFrame());
        if (where == Where::RoutineAtOnce) startRoutine(throwAtOnce());
        // The listener is called by the button when it is tapped, which is why the Button and not
        // this component gets the blame.
        if (where == Where::Click) gameObject().getComponent<Button>()->addListener([] {
            throw std::runtime_error("boom in a listener");
        });
    }
    void start() override {
        // As a bank archive claiming 64 GiB did once: past the start entry's removal.
        if (where == Where::Start) throw std::bad_alloc();
    }
    void update() override {
        // Counted before the throw, so a failing call is included. onDisable counts in the same
        // way.
        ++updates;
        raise(Where::Update, "boom in update");
    }
    void fixedUpdate() override { raise(Where::FixedUpdate, "boom in fixedUpdate"); }
    void onDisable() override {
        ++disables;
        raise(Where::Disable, "boom in onDisable");
    }
    void onDestroy() override { raise(Where::Destroy, "boom in onDestroy"); }
};

// Starts after the faulty one, in the same frame, and keeps counting.
class Bystander : public Component {
public:
    bool started = false;
    int updates = 0;
    void start() override { started = true; }
    void update() override { ++updates; }
};

struct Case {
    Where where;
    const char* component;  // the one switched off: a listener's fault is its button's
    const char* callback;   // as the log names it
    const char* what;
};

// One row for each value of Where. Component, callback and message together make up the log line;
// the Start row, for example, expects: Faulty on "Canvas/Bad" threw in start(): std::bad_alloc.
const Case CASES[] = {
    {Where::Awake, "Faulty", "awake()", "boom in awake"},
    {Where::Enable, "Faulty", "onEnable()", "boom in onEnable"},
    {Where::Start, "Faulty", "start()", "std::bad_alloc"},
    {Where::Update, "Faulty", "update()", "boom in update"},
    {Where::FixedUpdate, "Faulty", "fixedUpdate()", "boom in fixedUpdate"},
    {Where::Disable, "Faulty", "onDisable()", "boom in onDisable"},
    {Where::Destroy, "Faulty", "onDestroy()", "boom in onDestroy"},
    {Where::Routine, "Faulty", "a routine", "boom in a routine"},
    {Where::RoutineAtOnce, "Faulty", "a routine", "boom in a routine"},
    {Where::Click, "Button", "a click listener", "boom in a listener"},
};

struct Scene {
    World world;
    Faulty* faulty = nullptr;
    Bystander* bystander = nullptr;
    // The builder holds the where parameter by reference, so the scene must be built before this
    // constructor returns; loadSceneImmediate does that. Faults in awake and onEnable have
    // therefore happened by the time a Scene exists.
    explicit Scene(Where where) {
        world.registerScene("S", [&](World& w) {
            GameObject* canvas = w.createObject("Canvas");
            GameObject* bad = w.createObject("Bad", canvas);
            bad->stretch();
            bad->addComponent<Image>();
            bad->addComponent<Button>();
            faulty = bad->addComponent<Faulty>();
            // Set inside the builder, because the component wakes only after the builder has run
            // and must know by then where to throw.
            faulty->where = where;
            bystander = w.createObject("Bystander", canvas)->addComponent<Bystander>();
        });
        world.loadSceneImmediate("S");
    }
    // What makes the callback run, when frames alone do not.
    void provoke(Where where) {
        GameObject* bad = world.findPath("Canvas/Bad");
        if (where == Where::Disable) bad->setActive(false);
        if (where == Where::Destroy) bad->destroy();
        if (where == Where::Click) world.tapObject(*bad);
    }
};

TEST(WorldFault, AThrowingComponentIsLoggedSwitchedOffAndTheWorldGoesOn) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.callback + std::string(" / ") + c.what);
        // Must exist before the scene, since the first faults are logged while the scene is being
        // built.
        testing_support::LogCapture log;
        Scene s(c.where);
        // This frame brings the start and the first update, so a provoked fault hits a scene that
        // is already running.
        s.world.step(1.0 / 60);
        s.provoke(c.where);
        s.world.advance(0.5);

        // An ASSERT, because front() in the next line needs at least one entry.
        ASSERT_EQ(s.world.faultCount(), 1u) << "one fault, never repeated on later frames";
        const ComponentFault& f = s.world.faults().front();
        EXPECT_EQ(f.component, c.component);
        EXPECT_EQ(f.object, "Canvas/Bad");
        EXPECT_EQ(f.callback, c.callback);
        EXPECT_EQ(f.what, c.what);
        EXPECT_TRUE(log.contains(LogChannel::Exception,
                                 std::string(c.component) + " on \"Canvas/Bad\" threw in " + c.callback + ": " + c.what))
            << "the log names the component, its object, the call and the message";

        EXPECT_TRUE(s.bystander->started) << "the rest of the scene started";
        // Half a second at 60 frames a second is 30 updates, and the single step before it leaves
        // one to spare.
        EXPECT_GE(s.bystander->updates, 30) << "the rest of the scene kept running";
        // The object is destroyed, so the pointer to its component must not be used in the checks
        // below.
        if (c.where == Where::Destroy) continue;  // gone, as asked
        // Here the Button is the one switched off, while the Faulty that added the listener keeps
        // running.
        if (c.where == Where::Click) {
            EXPECT_FALSE(s.world.findPath("Canvas/Bad")->getComponent<Button>()->enabled());
            EXPECT_TRUE(s.faulty->enabled()) << "the listener's owner is not blamed";
            continue;
        }
        EXPECT_FALSE(s.faulty->enabled()) << "the failed component is switched off";
        EXPECT_FALSE(s.faulty->hasRoutines());
        // Compared with the count so far and not with zero, because several rows have had updates
        // before their fault; the Update row has had one.
        int updates = s.faulty->updates;
        s.world.advance(0.2);
        EXPECT_EQ(s.faulty->updates, updates) << "a switched-off component gets no more frames";
    }
}

TEST(WorldFault, OnlyACompletedOnEnableIsOwedAnOnDisable) {
    Scene failedEnable(Where::Enable);
    // onEnable threw before it completed, so there is nothing for onDisable to undo and it is not
    // called.
    EXPECT_EQ(failedEnable.faulty->disables, 0);
    Scene failedUpdate(Where::Update);
    // Lets the first update run and throw; onEnable had completed by then, so one onDisable must
    // follow.
    failedUpdate.world.advance(0.1);
    EXPECT_EQ(failedUpdate.faulty->disables, 1) << "switched off as setEnabled(false) would, so it can let go";
}

TEST(WorldFault, AFailedComponentSwitchedOnAgainRunsAgain) {
    Scene s(Where::Start);
    s.world.advance(0.1);
    ASSERT_FALSE(s.faulty->enabled());
    // awake() has already run and is not called again by switching the component on, so this value
    // turns the throwing off.
    s.faulty->where = Where::Awake;  // nothing left to throw from
    s.faulty->setEnabled(true);
    s.world.advance(0.1);
    EXPECT_GT(s.faulty->updates, 0);
    // Still the one fault from the start: switching the component on again adds no second one.
    EXPECT_EQ(s.world.faultCount(), 1u);
}

}  // namespace
