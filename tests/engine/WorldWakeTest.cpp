// Objects destroyed while a new tree wakes: a component that removes its own
// object from awake() (a second copy of a single-instance component) must
// not have it freed under the walk that is waking it.

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace {

// Keeps the first of its kind; any later copy removes its own object.
class OnlyOne : public engine::Component {
public:
    static inline engine::Ref<OnlyOne> first;
    static inline int enabled = 0;
    void awake() override {
        if (!first) {
            first = this;
            engine::World::current().dontDestroyOnLoad(&gameObject());
        } else {
            engine::World::current().destroy(&gameObject());
        }
    }
    void onEnable() override { ++enabled; }
};

TEST(WorldWakeTest, AnObjectDestroyedInAwakeDuringASceneLoadOutsideAFrameGoesSafely) {
    OnlyOne::first = nullptr;
    OnlyOne::enabled = 0;
    engine::World world;
    world.registerScene("Menu", [](engine::World& w) {
        engine::GameObject* o = w.createObject("Single");
        o->addComponent<OnlyOne>();
        o->addComponent<engine::Text>();  // more to wake after the awake that destroyed it
        w.createObject("Child", o)->addComponent<engine::Text>();
        w.createObject("After");
    });
    ASSERT_TRUE(world.loadSceneImmediate("Menu"));
    ASSERT_TRUE(world.loadSceneImmediate("Menu"));  // the second copy removes itself
    EXPECT_EQ(world.findComponents<OnlyOne>().size(), 1u);
    EXPECT_NE(world.findObject("After"), nullptr) << "the rest of the scene still woke";
    world.step(1.0 / 60.0);
    EXPECT_EQ(world.findComponents<OnlyOne>().size(), 1u);
    OnlyOne::first = nullptr;
}

TEST(WorldWakeTest, ATemplateThatRemovesItselfWhileWakingGivesNoObject) {
    OnlyOne::first = nullptr;
    engine::World world;
    engine::Prefab single{"Single", [](engine::GameObject& root) { root.addComponent<OnlyOne>(); }};
    EXPECT_NE(world.instantiate(single), nullptr);
    EXPECT_EQ(world.instantiate(single), nullptr);
    EXPECT_EQ(world.findComponents<OnlyOne>().size(), 1u);
    OnlyOne::first = nullptr;
}

}  // namespace
