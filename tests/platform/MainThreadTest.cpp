/*
 * Checks the queue that defers work to a later frame or to a later moment of game time. Tasks are
 * posted through static calls and run only as the ServiceWorld advances frames, so each test
 * posts, advances and then looks at what ran.
 */
#include "platform/MainThread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/World.h"
#include "support/LogCapture.h"
#include "support/ServiceWorld.h"

using testing_support::ServiceWorld;

TEST(MainThread, ATaskNeverRunsInsideTheCallThatPostsIt) {
    ServiceWorld sw;
    std::vector<std::string> order;
    platform::MainThread::post([&] { order.push_back("task"); });
    order.push_back("after post");
    EXPECT_EQ(order, (std::vector<std::string>{"after post"}));
    sw.frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"after post", "task"}));
    EXPECT_EQ(platform::MainThread::pendingCount(), 0u);
}

TEST(MainThread, TasksPostedByATaskWaitForTheNextFrame) {
    ServiceWorld sw;
    int inner = 0;
    // The inner task is posted while the queue is being run. If it ran in the same frame, a task
    // that posts itself again would keep that frame from ending.
    platform::MainThread::post([&] { platform::MainThread::post([&] { ++inner; }); });
    sw.frames(1);  // the outer task runs
    EXPECT_EQ(inner, 0);
    sw.frames(1);
    EXPECT_EQ(inner, 1);
}

TEST(MainThread, DelayedTasksWaitForGameTimeAndKeepTheirOrder) {
    ServiceWorld sw;
    std::vector<int> ran;
    // These are posted first but are due later than the plain task. At 0.4 seconds only that one
    // has run; at 0.6 both have, and equal delays keep the order of posting.
    platform::MainThread::postAfter(0.5, [&] { ran.push_back(2); });
    platform::MainThread::postAfter(0.5, [&] { ran.push_back(3); });
    platform::MainThread::post([&] { ran.push_back(1); });
    sw.seconds(0.4);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    sw.seconds(0.2);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(MainThread, TasksOutliveSceneChanges) {
    ServiceWorld sw;
    sw.world().registerScene("A", [](engine::World& w) { w.createObject("RootA"); });
    sw.world().registerScene("B", [](engine::World& w) { w.createObject("RootB"); });
    sw.world().loadScene("A");
    bool ran = false;
    // The delay ends only after scene B has loaded, so the task has to survive the change while
    // waiting.
    platform::MainThread::postAfter(1.0, [&] { ran = true; });
    sw.frames(1);
    sw.world().loadScene("B");
    sw.seconds(1.2);
    EXPECT_EQ(sw.world().sceneName(), "B");
    EXPECT_TRUE(ran);
}

TEST(MainThread, AFailingTaskIsLoggedAndTheOthersStillRun) {
    ServiceWorld sw;
    testing_support::LogCapture log;
    bool second = false;
    platform::MainThread::post([] { throw std::runtime_error("boom"); });
    platform::MainThread::post([&] { second = true; });
    sw.frames(2);
    EXPECT_TRUE(second);
    EXPECT_TRUE(log.contains(engine::LogChannel::Exception, "boom"));
}
