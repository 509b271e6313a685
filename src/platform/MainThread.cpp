/*
 * Holds tasks with a due time on a component of the current world and runs them from its update.
 * Both post and postAfter go through enqueue, which finds or makes that component and stamps the
 * task with the world's clock plus the delay. Each update takes out the tasks that are due, runs
 * them, then merges in those posted meanwhile.
 */
#include "platform/MainThread.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace platform {

namespace {

class MainThreadDispatcher : public engine::Component {
public:
    struct Entry {
        double due;
        MainThread::Task task;
    };
    std::vector<Entry> tasks;
    // Tasks posted while a batch runs wait for the next frame.
    bool running = false;
    std::vector<Entry> postedWhileRunning;

    void add(Entry e) { (running ? postedWhileRunning : tasks).push_back(std::move(e)); }

    // Nothing to do until the first task is due.
    double idleUntil() const override {
        if (!postedWhileRunning.empty()) return BUSY;
        double first = IDLE_FOREVER;
        for (const Entry& e : tasks) first = std::min(first, e.due);
        return first;
    }

    void update() override {
        double now = engine::World::current().time().time;
        std::vector<Entry> due;
        std::vector<Entry> later;
        // Both lists keep the posting order, so tasks due in the same frame run as posted, not by
        // due time: one posted with delay 2 runs before a later one with delay 1 if a long frame
        // passes both.
        for (auto& e : tasks) (e.due <= now ? due : later).push_back(std::move(e));
        tasks = std::move(later);
        running = true;
        uint64_t self = liveId();
        for (auto& e : due) {
            try {
                if (e.task) e.task();
            } catch (const std::exception& ex) {
                engine::PlatformLog::exception(std::string("platform task failed: ") + ex.what());
            }
            // A task may destroy this component, for instance with its world. The id was taken
            // beforehand so that this check touches no member, and the rest of the batch is
            // dropped.
            if (!engine::live::alive(self)) return;
        }
        running = false;
        for (auto& e : postedWhileRunning) tasks.push_back(std::move(e));
        postedWhileRunning.clear();
    }
};

engine::Ref<MainThreadDispatcher> dispatcher;

MainThreadDispatcher* dispatcherOfCurrentWorld() {
    engine::World& world = engine::World::current();
    MainThreadDispatcher* d = dispatcher.get();
    // A dispatcher left from another world does not count; the current world gets its own.
    if (d && &d->gameObject().world() == &world) return d;
    engine::GameObject* obj = world.createObject(MainThread::DISPATCHER_NAME);
    d = obj->addComponent<MainThreadDispatcher>();
    world.dontDestroyOnLoad(obj);
    world.wakeNow(*obj);
    dispatcher = d;
    return d;
}

void enqueue(double delay, MainThread::Task task) {
    if (!engine::World::exists()) {
        engine::PlatformLog::warning("platform task dropped: no world is running");
        return;
    }
    MainThreadDispatcher* d = dispatcherOfCurrentWorld();
    d->add({engine::World::current().time().time + delay, std::move(task)});
}

}  // namespace

void MainThread::post(Task task) { enqueue(0, std::move(task)); }

void MainThread::postAfter(double gameSeconds, Task task) {
    enqueue(gameSeconds < 0 ? 0 : gameSeconds, std::move(task));
}

size_t MainThread::pendingCount() {
    // Counting never creates a dispatcher. Tasks of the batch now running have left the list and
    // are not counted.
    if (!engine::World::exists()) return 0;
    MainThreadDispatcher* d = dispatcher.get();
    if (!d || &d->gameObject().world() != &engine::World::current()) return 0;
    return d->tasks.size() + d->postedWhileRunning.size();
}

}  // namespace platform
