// Every way an object comes to life (a scene load, a template, its first
// activation, a move under an active parent, an overlay woken inside a scene
// builder, a service's object put together piece by piece) goes through the
// same lifecycle, so components see the same calls in the same order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/World.h"

using namespace engine;

namespace {

std::vector<std::string>* journal = nullptr;

void note(const std::string& s) {
    if (journal) journal->push_back(s);
}

class Probe : public Component {
public:
    // Named on construction: added to an open scene, it wakes inside addComponent().
    explicit Probe(std::string name) : id(std::move(name)) {}
    std::string id;
    void awake() override { note(id + ".awake"); }
    void onEnable() override { note(id + ".enable"); }
    void start() override { note(id + ".start"); }
    void update() override { note(id + ".update"); }
    void onDisable() override { note(id + ".disable"); }
};

void probe(GameObject& o, const std::string& id) { o.addComponent<Probe>(id); }

// Root {a, b} / Child {c} / Grandchild {d}, and an inactive Root/Off {off}
// that no route may wake.
void fillTree(World& w, GameObject& root) {
    probe(root, "a");
    probe(root, "b");
    GameObject* child = w.createObject("Child", &root);
    probe(*child, "c");
    probe(*w.createObject("Grandchild", child), "d");
    GameObject* off = w.createObject("Off", &root);
    off->setActive(false);
    probe(*off, "off");
}

GameObject* makeTree(World& w, GameObject* parent = nullptr) {
    GameObject* root = w.createObject("Root", parent);
    fillTree(w, *root);
    return root;
}

struct Route {
    const char* name;
    // Brings the tree to life in `w` (an empty scene "Empty" is open).
    std::function<void(World&)> run;
};

const std::vector<Route>& routes() {
    static const std::vector<Route> all = {
        {"a scene load",
         [](World& w) {
             w.registerScene("S", [](World& s) { makeTree(s); });
             w.loadSceneImmediate("S");
         }},
        {"a template",
         [](World& w) { w.instantiate(Prefab{"Root", [&w](GameObject& root) { fillTree(w, root); }}); }},
        {"its first activation",
         [](World& w) {
             w.registerScene("S", [](World& s) { makeTree(s)->setActive(false); });
             w.loadSceneImmediate("S");
             w.findPath("Root")->setActive(true);
         }},
        {"a move under an active parent",
         [](World& w) {
             w.registerScene("S", [](World& s) {
                 GameObject* shelf = s.createObject("Shelf");
                 shelf->setActive(false);
                 makeTree(s, shelf);
                 s.createObject("Canvas");
             });
             w.loadSceneImmediate("S");
             w.findPath("Shelf/Root")->setParent(w.findPath("Canvas"));
         }},
        {"waking now inside a scene builder",
         [](World& w) {
             w.registerScene("S", [](World& s) {
                 GameObject* root = makeTree(s);
                 s.wakeNow(*root);
                 note("builder goes on");
             });
             w.loadSceneImmediate("S");
         }},
        {"pieces added to an open scene",
         [](World& w) {
             GameObject* root = makeTree(w);
             w.wakeNow(*root);  // as a service does: nothing is left to wake
         }},
    };
    return all;
}

std::vector<std::string> playRoute(const Route& route) {
    std::vector<std::string> log;
    journal = &log;
    World w;
    w.registerScene("Empty", [](World&) {});
    w.loadSceneImmediate("Empty");
    route.run(w);
    note("--- frame");
    w.step(1.0 / 60);
    note("--- switched off");
    w.findObject("Root")->setActive(false);
    journal = nullptr;
    std::erase(log, "builder goes on");
    return log;
}

TEST(WorldRoutes, EveryRouteToLifeCallsTheSameCallbacksInTheSameOrder) {
    const std::vector<std::string> expected = {
        "a.awake", "a.enable", "b.awake", "b.enable", "c.awake", "c.enable", "d.awake", "d.enable",
        "--- frame",
        "a.start", "b.start", "c.start", "d.start", "a.update", "b.update", "c.update", "d.update",
        "--- switched off",
        "a.disable", "b.disable", "c.disable", "d.disable",
    };
    for (const Route& route : routes()) EXPECT_EQ(playRoute(route), expected) << "woken by " << route.name;
}

TEST(WorldRoutes, WakingNowInsideABuilderHappensBeforeTheBuilderGoesOn) {
    std::vector<std::string> log;
    journal = &log;
    World w;
    w.registerScene("S", [](World& s) {
        GameObject* root = makeTree(s);
        s.wakeNow(*root);
        note("builder goes on");
        probe(*s.createObject("Later"), "later");
    });
    w.loadSceneImmediate("S");
    journal = nullptr;
    const std::vector<std::string> expected = {"a.awake", "a.enable", "b.awake", "b.enable", "c.awake",
                                               "c.enable", "d.awake", "d.enable", "builder goes on",
                                               "later.awake", "later.enable"};
    EXPECT_EQ(log, expected);
}

TEST(WorldRoutes, ASwitchedOffComponentWakesButWaitsToBeEnabled) {
    std::vector<std::string> log;
    journal = &log;
    World w;
    w.registerScene("S", [](World& s) {
        GameObject* root = s.createObject("Root");
        probe(*root, "a");
        root->getComponent<Probe>()->setEnabled(false);
    });
    w.loadSceneImmediate("S");
    Probe* a = w.findObject("Root")->getComponent<Probe>();
    note("--- switched on");
    a->setEnabled(true);
    note("--- frame");
    w.step(1.0 / 60);
    journal = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "--- switched on", "a.enable", "--- frame", "a.start",
                                             "a.update"}));
}

// The engine's internals take a badge that only engine classes can make:
// game code can call wakeNow() but none of the internals.
template <class W>
concept CanWakeNow = requires(W& w, GameObject& o) { w.wakeNow(o); };
template <class W>
concept CanReportActivity = requires(W& w, GameObject& o) { w.activityChanged({}, o, false); };
template <class W>
concept CanReportAddedComponent = requires(W& w, Component& c) { w.componentAdded({}, c); };
template <class W>
concept CanAdoptRoot = requires(W& w, std::unique_ptr<GameObject> o) { w.adoptRoot({}, std::move(o)); };
template <class W>
concept CanStartRoutines = requires(W& w, Component& c) { w.routinesStarted({}, c); };
template <class C>
concept CanSetOwner = requires(C& c, GameObject* o) { c.setOwner({}, o); };

static_assert(CanWakeNow<World>);
static_assert(!CanReportActivity<World>);
static_assert(!CanReportAddedComponent<World>);
static_assert(!CanAdoptRoot<World>);
static_assert(!CanStartRoutines<World>);
static_assert(!CanSetOwner<Component>);
static_assert(!std::is_default_constructible_v<Badge<GameObject>>);

}  // namespace
