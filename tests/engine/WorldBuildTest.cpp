// Scene building when a component moves its own root to the objects that
// survive scene changes while the scene wakes (an advert manager does so in
// awake()): every other root of the scene must still wake.

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

struct Survivor : engine::Component {
    void awake() override { gameObject().world().dontDestroyOnLoad(&gameObject()); }
};

struct Counter : engine::Component {
    int awakes = 0;
    void awake() override { ++awakes; }
};

}  // namespace

TEST(WorldBuild, RootsAfterOneThatSurvivesScenesStillWake) {
    engine::World w;
    Counter* second = nullptr;
    Counter* third = nullptr;
    w.registerScene("S", [&](engine::World& world) {
        world.createObject("Survivor")->addComponent<Survivor>();
        second = world.createObject("Second")->addComponent<Counter>();
        third = world.createObject("Third")->addComponent<Counter>();
    });
    w.loadScene("S");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->awakes, 1);
    EXPECT_EQ(third->awakes, 1);
}

TEST(WorldBuild, ARootMarkedToSurviveInsideTheBuilderWakes) {
    engine::World w;
    Counter* kept = nullptr;
    w.registerScene("S", [&](engine::World& world) {
        engine::GameObject* obj = world.createObject("Kept");
        kept = obj->addComponent<Counter>();
        world.dontDestroyOnLoad(obj);
    });
    w.loadScene("S");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->awakes, 1);
    EXPECT_TRUE(kept->isActiveAndEnabled());
}
