// The call orderings the game code relies on: creation, enabling, start,
// per-frame and fixed-step calls, routines, deferred destroy and scene load.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"

using namespace engine;

namespace {

// These tests drive a World by hand and compare what its components saw with an expected order.
// Scenes are registered as builder lambdas, loaded, and then moved on by step() for one frame or
// advance() for a stretch of seconds. Probe callbacks write to whichever vector `journal` points
// at, so a test that reads them must set the pointer first and clear it before the vector dies.
// Routines, clock and layout tests skip the journal and read stamps, counters or rectangles
// instead.
std::vector<std::string>* journal = nullptr;

// With no journal set the text is dropped, which lets the fixed-step tests use Probe for its
// counters alone.
void note(const std::string& s) {
    if (journal) journal->push_back(s);
}

// `id` stays empty until someone sets it, so a Probe that woke inside addComponent() would log a
// bare ".awake". fixedUpdate() only counts and logs nothing, which keeps the expected call lists
// independent of how many fixed steps fall in a frame.
class Probe : public Component {
public:
    std::string id;
    int updates = 0, fixedUpdates = 0;
    void awake() override { note(id + ".awake"); }
    void onEnable() override { note(id + ".enable"); }
    void start() override { note(id + ".start"); }
    void update() override {
        ++updates;
        note(id + ".update");
    }
    void fixedUpdate() override { ++fixedUpdates; }
    void onDisable() override { note(id + ".disable"); }
    void onDestroy() override { note(id + ".destroy"); }
};

// Only records starts; has no per-frame call of its own.
class Quiet : public Component {};

struct Lifecycle : ::testing::Test {
    std::vector<std::string> log;
    World world;
    void SetUp() override { journal = &log; }
    // TearDown() runs before the members are destroyed, so callbacks fired while `world` goes down
    // no longer reach the log.
    void TearDown() override { journal = nullptr; }
    // The id is set after addComponent() returns. That is early enough inside a scene builder,
    // because waking waits until the builder has finished.
    Probe* probe(GameObject* o, std::string id) {
        auto* p = o->addComponent<Probe>();
        p->id = std::move(id);
        return p;
    }
};

TEST_F(Lifecycle, SceneLoadCreatesAllThenEnablesThenStartsNextFrame) {
    world.registerScene("S", [&](World& w) {
        auto* a = w.createObject("A");
        probe(a, "a");
        auto* b = w.createObject("B", a);
        probe(b, "b");
        // Being first in the expected log, this entry proves that no component wakes while the
        // builder is still running.
        note("built");
    });
    world.loadScene("S");  // no frame running, no scene open: loads at once
    // Each component gets awake and enable as a pair before the next one wakes, parent before
    // child; there is no pass of all awakes followed by all enables.
    EXPECT_EQ(log, (std::vector<std::string>{"built", "a.awake", "a.enable", "b.awake", "b.enable"}));
    log.clear();
    world.step(1.0 / 60);
    // Starts are held back to the first frame, and all of them run before any update, so an update
    // may rely on every start in the scene having run.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update"}));
}

TEST_F(Lifecycle, FieldsSetByTheBuilderAreSeenInAwake) {
    struct Reader : Component {
        // The -1 separates "awake never ran" from "awake ran before the builder set the field",
        // which would leave 0.
        int value = 0, seen = -1;
        void awake() override { seen = value; }
    };
    Reader* r = nullptr;
    world.registerScene("S", [&](World& w) {
        r = w.createObject("A")->addComponent<Reader>();
        r->value = 7;
    });
    world.loadScene("S");
    EXPECT_EQ(r->seen, 7);
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationAndDisablesOnDeactivation) {
    GameObject* obj = nullptr;
    world.registerScene("S", [&](World& w) {
        obj = w.createObject("Panel");
        // Switched off before the probe is added, so the component has never been in an active
        // object when the scene finishes loading.
        obj->setActive(false);
        probe(obj, "p");
    });
    world.loadScene("S");
    world.step(1.0 / 60);
    EXPECT_TRUE(log.empty());
    obj->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p.awake", "p.enable"}));
    world.step(1.0 / 60);
    obj->setActive(false);
    obj->setActive(true);
    // Going off and on again adds only disable and enable: awake belongs to the first activation
    // and is not repeated.
    EXPECT_EQ(log, (std::vector<std::string>{"p.awake", "p.enable", "p.start", "p.update", "p.disable", "p.enable"}));
}

TEST_F(Lifecycle, SceneChangeDisablesAndDestroysTheOldSceneAtTheEndOfTheFrame) {
    world.registerScene("One", [&](World& w) { probe(w.createObject("A"), "a"); });
    world.registerScene("Two", [&](World& w) { probe(w.createObject("B"), "b"); });
    world.loadScene("One");
    world.step(1.0 / 60);
    log.clear();
    // A local struct cannot capture `world`, so it reaches the running one through
    // World::current(). Its note is written after loadScene() returns, which shows that the call
    // merely queues the change while a frame is running.
    struct Loader : Component {
        void update() override { World::current().loadScene("Two"); note("load requested"); }
    };
    world.findObject("A")->addComponent<Loader>();
    world.step(1.0 / 60);
    // The old scene is disabled and destroyed before the new one wakes, all within one step(). No
    // "b.start" appears, since starts wait for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "load requested", "a.disable", "a.destroy", "b.awake",
                                             "b.enable"}));
    EXPECT_EQ(world.sceneName(), "Two");
    EXPECT_EQ(world.findObject("A"), nullptr);
}

TEST_F(Lifecycle, ObjectsMarkedToSurviveKeepLivingAcrossSceneChanges) {
    world.registerScene("One", [&](World& w) { probe(w.createObject("Keeper"), "k"); });
    world.registerScene("Two", [&](World& w) { w.createObject("Other"); });
    world.loadScene("One");
    world.dontDestroyOnLoad(world.findObject("Keeper"));
    world.step(1.0 / 60);
    world.loadSceneImmediate("Two");
    ASSERT_NE(world.findObject("Keeper"), nullptr);
    // Finding "Other" shows that the scene really changed, so the survival of "Keeper" is not just
    // a load that failed.
    EXPECT_NE(world.findObject("Other"), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "k.destroy"), 0);
}

TEST_F(Lifecycle, ShutdownDisablesAndDestroysEverything) {
    world.registerScene("S", [&](World& w) { probe(w.createObject("A"), "a"); });
    world.loadScene("S");
    world.shutdown();
    // No frame ran, so there is no start, yet the enabled component still gets its disable before
    // its destroy.
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable", "a.disable", "a.destroy"}));
}

TEST(FixedSteps, FiftyStepsASecondOfScaledTime) {
    struct Case {
        double scale;
        int expectedSteps;
    };
    // Fifty steps in one scaled second means 0.02 s each, so scale 0.5 covers 0.5 s and gives 25.
    // Updates count real frames instead: advance(1.0) makes 60 at any scale, even at 0, where game
    // time stands still.
    for (Case c : {Case{1.0, 50}, Case{0.5, 25}, Case{2.0, 100}, Case{0.0, 0}}) {
        World world;
        Probe* p = nullptr;
        world.registerScene("S", [&](World& w) { p = w.createObject("A")->addComponent<Probe>(); });
        world.loadScene("S");
        world.setTimeScale(c.scale);
        world.advance(1.0);
        EXPECT_EQ(p->fixedUpdates, c.expectedSteps) << "time scale " << c.scale;
        EXPECT_EQ(p->updates, 60) << "start and the first update share the first frame";
        EXPECT_NEAR(world.time().time, c.scale, 1e-6);
    }
}

TEST(FixedSteps, TimeInsideAFixedStepIsTheFixedTime) {
    World world;
    std::vector<double> seen;
    struct Sampler : Component {
        // Has no initial value, so the builder must fill it in before the first fixed step writes
        // through it.
        std::vector<double>* out;
        void fixedUpdate() override { out->push_back(World::current().time().time); }
    };
    world.registerScene("S", [&](World& w) { w.createObject("A")->addComponent<Sampler>()->out = &seen; });
    world.loadScene("S");
    world.step(0.05);  // start only
    world.step(0.05);
    // Two frames of 0.05 s make 0.10 s, which holds five steps of 0.02 s. A step that saw the
    // frame's time would give 0.05 or 0.10 as its first stamp instead of 0.02.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_NEAR(seen[0], 0.02, 1e-9);
    EXPECT_NEAR(seen[4], 0.10, 1e-9);
}

// --- routines ---------------------------------------------------------------

struct Routines : ::testing::Test {
    // The builder fills `obj` and `owner` while SetUp() loads the scene, so both are valid when a
    // test body begins and until the object is destroyed.
    World world;
    GameObject* obj = nullptr;
    Quiet* owner = nullptr;
    void SetUp() override {
        world.registerScene("S", [&](World& w) {
            obj = w.createObject("A");
            owner = obj->addComponent<Quiet>();
        });
        world.loadScene("S");
    }
};

// Leaves one stamp at once, one after the wait and one a frame later, so the size of the vector
// tells how far the routine has come. The coroutine keeps a reference, so the vector must be alive
// whenever the routine resumes.
Routine countdown(std::vector<double>& stamps) {
    stamps.push_back(World::current().time().time);
    co_await waitSeconds(0.3);
    stamps.push_back(World::current().time().time);
    co_await nextFrame();
    stamps.push_back(World::current().time().time);
}

TEST_F(Routines, RunAtOnceThenResumeWhenTheirWaitIsOver) {
    std::vector<double> stamps;
    owner->startRoutine(countdown(stamps));
    ASSERT_EQ(stamps.size(), 1u) << "a routine runs at once up to its first wait";
    world.advance(0.25);
    EXPECT_EQ(stamps.size(), 1u);
    while (stamps.size() < 2 && world.time().time < 1) world.step(1.0 / 60);
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_GE(stamps[1], 0.3);
    // Routines resume on frames, so a wait can overshoot by up to one frame: here the second stamp
    // may lie between 0.3 and about 0.3167. The 1e-9 absorbs rounding in the summed frame times.
    EXPECT_LT(stamps[1], 0.3 + 1.0 / 60 + 1e-9) << "resumed on the first frame past the wait";
    world.step(1.0 / 60);
    ASSERT_EQ(stamps.size(), 3u);
    // The third stamp is the last statement, so the finished routine must also have left its
    // owner's list.
    EXPECT_FALSE(owner->hasRoutines());
}

TEST_F(Routines, WaitsFollowTheTimeScale) {
    std::vector<double> stamps;
    world.setTimeScale(0.5);
    owner->startRoutine(countdown(stamps));
    world.advance(0.58);
    EXPECT_EQ(stamps.size(), 1u) << "0.29 s of game time";
    world.advance(0.04);
    // 0.62 s of real time is now 0.31 s of game time, past the 0.3 s wait. The last 0.04 s spans
    // more than one frame, so the third stamp may be there too, hence "at least".
    EXPECT_GE(stamps.size(), 2u);
}

// Sets the flag only when destroyed, so it reveals whether a stopped coroutine's locals were
// really unwound or the coroutine was merely left suspended.
struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
};

// Never finishes by itself, so `cleaned` can turn true only when the engine destroys the suspended
// coroutine.
Routine guarded(bool& cleaned, int& steps) {
    Guard g{&cleaned};
    for (;;) {
        ++steps;
        co_await nextFrame();
    }
}

TEST_F(Routines, EndWithTheirObjectBeingDeactivatedAndRunTheirCleanUp) {
    bool cleaned = false;
    int steps = 0;
    owner->startRoutine(guarded(cleaned, steps));
    world.advance(0.1);
    int before = steps;
    obj->setActive(false);
    world.step(1.0 / 60);
    EXPECT_TRUE(cleaned);
    // Reactivating the object must not revive the routine, so the step count stays at the value
    // taken before deactivation.
    obj->setActive(true);
    world.advance(0.1);
    EXPECT_EQ(steps, before) << "a stopped routine never resumes";
}

TEST_F(Routines, EndWithTheirObjectBeingDestroyed) {
    bool cleaned = false;
    int steps = 0;
    owner->startRoutine(guarded(cleaned, steps));
    obj->destroy();
    // destroy() is deferred, so the object and its routine go at the end of this frame; `obj` must
    // not be used after it.
    world.step(1.0 / 60);
    EXPECT_TRUE(cleaned);
}

Routine deactivateSelf(GameObject* o, int& after) {
    co_await nextFrame();
    // The routine is still executing when it is stopped, so it runs on to the next co_await and is
    // never resumed from there. `after` would turn 1 if it were.
    o->setActive(false);  // stops this very routine
    co_await nextFrame();
    ++after;
}

TEST_F(Routines, ARoutineMayDeactivateItsOwnObject) {
    int after = 0;
    owner->startRoutine(deactivateSelf(obj, after));
    world.advance(0.2);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(obj->activeSelf());
}

Routine throws() {
    // Waiting first makes the exception leave from a resume inside a frame and not from the
    // startRoutine() call.
    co_await nextFrame();
    throw std::runtime_error("boom");
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
    std::vector<std::string> lines;
    auto old = PlatformLog::setSink([&](LogChannel, const std::string& s) { lines.push_back(s); });
    owner->startRoutine(throws());
    world.advance(0.1);
    // The sink captures the local `lines` by reference, so the old one must be back before the
    // test returns.
    PlatformLog::setSink(old);
    EXPECT_FALSE(owner->hasRoutines());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("boom"), std::string::npos);
}

TEST_F(Routines, AnInactiveComponentStartsNothing) {
    std::vector<double> stamps;
    obj->setActive(false);
    owner->startRoutine(countdown(stamps));
    // The first stamp comes before any wait, so an empty vector shows that the body never began.
    EXPECT_TRUE(stamps.empty());
}

// --- destroy, look-ups, refs --------------------------------------------------------

TEST(Destroy, TakesEffectAtTheEndOfTheFrameAndSkipsWhatIsGone) {
    World world;
    std::vector<std::string> log;
    journal = &log;
    GameObject *parent = nullptr, *child = nullptr;
    struct Destroyer : Component {
        GameObject* a;
        GameObject* b;
        bool sawAlive = false, done = false;
        void update() override {
            // Both pointers dangle after the first frame, and update() is called again in the
            // second, so the requests are made once.
            if (done) return;
            done = true;
            World::current().destroy(b);  // the child first, then its parent: flush skips the gone child
            World::current().destroy(a);
            World::current().destroy(a);
            // The parent is still found after three destroy requests, because they are carried out
            // only at the end of the frame.
            sawAlive = World::current().findObject("Parent") != nullptr;
        }
    };
    Destroyer* d = nullptr;
    world.registerScene("S", [&](World& w) {
        parent = w.createObject("Parent");
        child = w.createObject("Child", parent);
        auto* p = child->addComponent<Probe>();
        p->id = "child";
        // Sits on a root of its own, so `d` outlives the destroyed tree and can be read at the
        // end.
        d = w.createObject("D")->addComponent<Destroyer>();
        d->a = parent;
        d->b = child;
    });
    world.loadScene("S");
    Ref<GameObject> childRef(child);
    world.step(1.0 / 60);
    world.step(1.0 / 60);
    // `log` is declared after `world` and dies first, so the world's own destruction must find no
    // journal to write to.
    journal = nullptr;
    EXPECT_TRUE(d->sawAlive);
    EXPECT_EQ(world.findObject("Parent"), nullptr);
    // The Ref turns false once its object is gone, whereas the raw `child` pointer can no longer
    // be tested.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(std::count(log.begin(), log.end(), "child.destroy"), 1);
}

TEST(Destroy, ImmediateDestroyDuringAWalkIsRefusedWithTheDeferredCallNamed) {
    World world;
    std::string message;
    auto old = PlatformLog::setSink([&](LogChannel, const std::string& s) { message = s; });
    struct Bad : Component {
        // Starts true, so a false afterwards proves both that update() ran and that the call was
        // refused.
        bool result = true;
        void update() override { result = World::current().destroyImmediate(&gameObject()); }
    };
    Bad* bad = nullptr;
    world.registerScene("S", [&](World& w) { bad = w.createObject("A")->addComponent<Bad>(); });
    world.loadScene("S");
    world.advance(0.05);
    PlatformLog::setSink(old);
    EXPECT_FALSE(bad->result);
    EXPECT_NE(message.find("use destroy()"), std::string::npos) << message;
    EXPECT_NE(world.findObject("A"), nullptr);
}

TEST(LookUps, ByPathNameTagAndType) {
    World world;
    world.registerScene("S", [&](World& w) {
        auto* canvas = w.createObject("Canvas");
        auto* panel = w.createObject("Panel", canvas);
        auto* ok = w.createObject("ButtonOK", panel);
        ok->addComponent<Button>();
        ok->setTag("Toast");
        // ButtonOK's own flag stays on, but under an inactive parent it counts as inactive. It
        // drops out of the name, tag and default type searches, while path searches still reach
        // it.
        panel->setActive(false);
        auto* other = w.createObject("Other");
        other->addComponent<Button>();
        other->setTag("Toast");
    });
    world.loadScene("S");
    GameObject* canvas = world.findObject("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->find("Panel/ButtonOK"), nullptr) << "paths find inactive children";
    EXPECT_NE(world.findPath("Canvas/Panel/ButtonOK"), nullptr);
    EXPECT_EQ(world.findObject("ButtonOK"), nullptr) << "names find active objects only";
    EXPECT_EQ(world.findWithTag("Toast").size(), 1u);
    EXPECT_EQ(world.findComponents<Button>().size(), 1u);
    EXPECT_EQ(world.findComponents<Button>(true).size(), 2u);
    EXPECT_EQ(canvas->find("Panel/Nope"), nullptr);
}

TEST(Layout, WorldPositionRoundTripsUnderAScaledParent) {
    World world;
    GameObject* child = nullptr;
    world.registerScene("S", [&](World& w) {
        auto* parent = w.createObject("P");
        parent->size(400, 400).position(100, -200);
        parent->rect().localScale = {0.5f, 0.5f, 1};
        child = w.createObject("C", parent);
        child->size(50, 50).position(30, 40);
    });
    world.loadScene("S");
    Vec3 target{1.5f, -2.0f, 0};
    // Setting the world position has to undo the parent's offset and its 0.5 scale, and reading it
    // back applies them again. The tolerance allows for float rounding.
    child->setWorldPosition(target);
    Vec3 got = child->worldPosition();
    EXPECT_NEAR(got.x, target.x, 1e-4);
    EXPECT_NEAR(got.y, target.y, 1e-4);
    // The canvas centre is the world origin.
    auto* centre = world.createObject("Centre");
    EXPECT_NEAR(centre->worldPosition().x, 0, 1e-6);
    EXPECT_NEAR(centre->worldPosition().y, 0, 1e-6);
    // The canvas is 720 x 1280, so its centre is (360, 640); a new object of 100 x 100 centred
    // there has its corner at (310, 590).
    EXPECT_EQ(centre->canvasRect(), (Rect{310, 590, 100, 100}));
}

TEST(Layout, AnchorsStretchAndPivotPlaceTheRectangle) {
    World world;
    auto* full = world.createObject("Full");
    full->stretch(20);
    EXPECT_EQ(full->canvasRect(), (Rect{20, 20, 680, 1240}));
    auto* top = world.createObject("Top", full);
    top->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).size(200, 80).position(0, -10);
    // The anchor is the top centre of Full: x = 20 + 340 = 360, y = 20 + 1240 = 1260, with y
    // growing upwards. The offset lowers it to 1250, and the pivot at the middle of the top edge
    // puts the corner at (360 - 100, 1250 - 80) = (260, 1170).
    EXPECT_EQ(top->canvasRect(), (Rect{260, 1170, 200, 80}));
}

TEST(Clock, TicksCountFromYearOneLikeTheDotNetCalendar) {
    // A tick is 100 ns, so a day has 864,000,000,000 of them; 730,119 days from 1 January of year
    // 1 give this number.
    EXPECT_EQ(ticksOf(DateTime{2000, 1, 1}), 630822816000000000LL);
    EXPECT_EQ(dateOfTicks(ticksOf(DateTime{2026, 12, 24, 10, 0, 0})), (DateTime{2026, 12, 24, 10, 0, 0}));
}

TEST(Clock, ParsesScriptDatesAndRejectsBadOnes) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Time and seconds may be left out, but impossible days, months and hours fail, and so does
    // any text left over after a valid date, such as the "Z".
    for (Case c : {Case{"2026-12-24T10:00:00", true}, Case{"2026-12-24", true}, Case{"2026-12-24T10:00", true},
                   Case{"2026-02-30", false}, Case{"2026-13-01", false}, Case{"tomorrow", false},
                   Case{"2026-12-24T25:00:00", false}, Case{"2026-12-24T10:00:00Z", false}}) {
        DateTime d;
        EXPECT_EQ(parseDateTime(c.text, d), c.ok) << c.text;
    }
}

TEST(Clock, ASetDateRunsOnWithWorldTime) {
    World world;
    world.clock().setLocal(DateTime{2026, 12, 24, 23, 59, 30});
    world.advance(45);
    // 45 s after 23:59:30 is 15 s past midnight, so the day has to roll over along with the time.
    EXPECT_EQ(world.clock().localNow(), (DateTime{2026, 12, 25, 0, 0, 15}));
}

}  // namespace
