/*
 * Pins how a Singleton type finds its instance: the one component in the scene is used, none leads
 * to a new object, and several are destroyed and replaced by one. An instance written by hand
 * skips that search, and one that went with its scene is looked up again. The tests go through
 * Speaker, a minimal type of their own.
 */
#include "device/Singleton.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/ServiceWorld.h"

using testing_support::ServiceWorld;

namespace {

class Speaker : public Singleton<Speaker> {
public:
    static Speaker* get() { return mInstance(); }
    static void set(Speaker* s) { setMInstance(s); }
};

}  // namespace

TEST(Singleton, OneInTheSceneIsTheInstance) {
    ServiceWorld sw;
    engine::GameObject* obj = sw.world().createObject("Holder");
    Speaker* placed = obj->addComponent<Speaker>();
    EXPECT_EQ(Speaker::get(), placed);
    EXPECT_EQ(Speaker::get(), placed);
    EXPECT_EQ(sw.world().findComponents<Speaker>().size(), 1u);
}

TEST(Singleton, NoneInTheSceneIsMadeOnAnObjectNamedAfterTheType) {
    ServiceWorld sw;
    Speaker* made = Speaker::get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Speaker");
    EXPECT_TRUE(made->isActiveAndEnabled());
    EXPECT_EQ(Speaker::get(), made);
}

TEST(Singleton, TwoInTheSceneAreBothReplacedByAFreshOne) {
    ServiceWorld sw;
    testing_support::LogCapture log;
    engine::GameObject* a = sw.world().createObject("A");
    engine::GameObject* b = sw.world().createObject("B");
    // Ids are kept instead of pointers, because get() destroys both components and a pointer to
    // either would dangle.
    uint64_t first = a->addComponent<Speaker>()->liveId();
    uint64_t second = b->addComponent<Speaker>()->liveId();
    Speaker* got = Speaker::get();
    EXPECT_FALSE(engine::live::alive(first));
    EXPECT_FALSE(engine::live::alive(second));
    EXPECT_EQ(got->gameObject().name(), "Speaker");
    EXPECT_TRUE(log.contains(engine::LogChannel::Error,
                             "You have more than one Speaker in the scene. You only need 1, it's a singleton!"));
    // The components are dead at once, but their objects A and B are checked only after a frame
    // has run.
    sw.frames(1);
    EXPECT_EQ(sw.world().findObject("A"), nullptr);
    EXPECT_EQ(sw.world().findObject("B"), nullptr);
    EXPECT_EQ(sw.world().findComponents<Speaker>(), std::vector<Speaker*>{got});
}

TEST(Singleton, TheInstanceGoesWithItsSceneAndIsFoundAnew) {
    ServiceWorld sw;
    sw.world().registerScene("One", [](engine::World& w) { w.createObject("Holder")->addComponent<Speaker>(); });
    sw.world().loadScene("One");
    ASSERT_NE(Speaker::get(), nullptr);
    // Loading the same scene again replaces the Holder whose Speaker was the instance, so a stale
    // pointer would show up here.
    sw.world().loadScene("One");
    sw.frames(1);
    Speaker* again = Speaker::get();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject().name(), "Holder") << "the new scene's one is found, none is made";
    EXPECT_EQ(sw.world().findComponents<Speaker>().size(), 1u);
}

TEST(Singleton, AWrittenInstanceIsUsed) {
    ServiceWorld sw;
    engine::GameObject* a = sw.world().createObject("A");
    engine::GameObject* b = sw.world().createObject("B");
    // With two in the scene a search would destroy both; setting one beforehand avoids that.
    a->addComponent<Speaker>();
    Speaker* chosen = b->addComponent<Speaker>();
    Speaker::set(chosen);
    EXPECT_EQ(Speaker::get(), chosen);
}
