/*
 * Owns the trees of game objects and drives their lifecycle and the frame. step() runs starts,
 * fixed updates, updates, web requests, routines, layout and rendering in that order, then carries
 * out queued destroys and the scene change. While a WalkGuard is open, destroys wait and immediate
 * changes are refused, because a loop is still visiting the objects. Callbacks pass through
 * call(), which turns a throw into a recorded fault and a switched-off component. The frame lists
 * pair a raw pointer with a live id, and the id must be tested before the pointer is used.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/WebRequest.h"

namespace engine {

namespace {
// The newest world is the current one; each remembers the world before it and puts that back when
// it ends.
World* currentWorld = nullptr;

// Counts a walk of the tree, so that immediate changes can be refused.
struct WalkGuard {
    int& depth;
    explicit WalkGuard(int& d) : depth(d) { ++depth; }
    ~WalkGuard() { --depth; }
};

// Visits an object before its children. childCount() is read again on each turn, so children that
// fn appends are visited too.
template <class Fn>
void forEachDepthFirst(GameObject& obj, Fn&& fn) {
    fn(obj);
    for (size_t i = 0; i < obj.childCount(); ++i) forEachDepthFirst(*obj.child(i), fn);
}
}  // namespace

World::World() : previous_(currentWorld) { currentWorld = this; }

World::~World() {
    // Comes before currentWorld is put back, so onDisable() and onDestroy() of the current world
    // can still call World::current().
    shutdown();
    graveyard_.clear();
    if (currentWorld == this) currentWorld = previous_;
}

World& World::current() {
    if (!currentWorld) {
        // Game code always runs inside a world; reaching here is a programming error.
        PlatformLog::error("World::current() called with no world");
        std::abort();
    }
    return *currentWorld;
}

bool World::exists() { return currentWorld != nullptr; }

// --- frames ---------------------------------------------------------------

void World::step(double dt) {
    if (dt < 0) dt = 0;
    // Stays set until the end of step(), so a destroy() from a callback in between is queued and
    // not carried out on the spot.
    inFrame_ = true;
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    clock_.setElapsed(time_.unscaledTime);
    // A long stall (a dragged window) must not turn into a burst of game time.
    double scaled = std::min(dt, 0.25) * time_.timeScale;
    // With a time scale of 1, a stall of 2 s advances unscaledTime by 2 but gives the game 0.25 s,
    // so fixed updates do not pile up.
    time_.deltaTime = scaled;

    // An open dialog or overlay takes the back key before the scene sees it.
    backDownThisFrame_ = backPending_ && !backToModal();
    backPending_ = false;

    runStarts();

    fixedAccumulator_ += scaled;
    double frameStartTime = time_.time;
    // Runs as many fixed steps as fit: 0.05 s saved up with a step of 0.02 gives two and keeps
    // 0.01 for the next frame. The tolerance lets a step run when rounding leaves the sum a hair
    // short of it.
    while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-9) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        // Fixed updates read the fixed clock as the current time; the frame's own time is put back
        // after the loop.
        time_.time = time_.fixedTime;
        runFixedUpdates();
    }
    time_.time = frameStartTime + scaled;

    runUpdates();
    // Before the routines, so that one waiting for a request can go on in the same frame the
    // request finishes.
    WebRequest::pollAll();
    runRoutines();
    // No routine is being resumed at this point, so the coroutine frames stopped during the walk
    // can be freed.
    graveyard_.clear();
    layout();
    if (renderHook) renderHook();
    // Destroys and the scene change come after rendering, so the frame is drawn with its objects
    // still in place. Both may bury routines, hence the second clearing of the graveyard.
    flushDestroys();
    switchScene();
    graveyard_.clear();
    inFrame_ = false;
}

void World::advance(double seconds, double frameDt) {
    if (frameDt <= 0) frameDt = 1.0 / 60.0;
    // Rounds to whole frames: 0.1 s at 0.03 s a frame is 3.33, so three frames run.
    long frames = std::lround(seconds / frameDt);
    for (long i = 0; i < frames && !quitRequested_; ++i) step(frameDt);
}

void World::runStarts() {
    if (starts_.empty()) return;
    WalkGuard g(walkDepth_);
    // Starts may queue more starts (objects created in start()); those run next frame.
    size_t n = starts_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, because a start() that creates components can grow starts_ and move its storage.
        Entry e = starts_[i];
        if (!live::alive(e.id)) {
            starts_[i].c = nullptr;
            continue;
        }
        Component* c = e.c;
        if (c->stage_ == Component::Stage::Started) {
            starts_[i].c = nullptr;
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;  // waits until it is active at a frame start
        // Set before the call: if start() switches its component off and on, registerComponent()
        // then queues no second start. A start() that throws is not tried again either.
        c->stage_ = Component::Stage::Started;
        c->inStartList_ = false;
        starts_[i].c = nullptr;
        call(*c, Callback::Start);
    }
    // Entries are blanked in the loop and removed here, so the indexes hold during the walk.
    // Components that were not active stay queued.
    std::erase_if(starts_, [](const Entry& e) { return e.c == nullptr || !live::alive(e.id); });
}

void World::runFixedUpdates() {
    WalkGuard g(walkDepth_);
    size_t n = fixedUpdaters_.size();
    bool compact = false;
    for (size_t i = 0; i < n; ++i) {
        Entry e = fixedUpdaters_[i];
        // The id is tested first, as e.c points to freed memory once the component is gone.
        // Removal waits for the end of the loop to keep the indexes valid.
        if (!live::alive(e.id) || !e.c->usesFixedUpdate_) {
            compact = true;
            continue;
        }
        if (e.c->stage_ != Component::Stage::Started || !e.c->isActiveAndEnabled()) continue;
        call(*e.c, Callback::FixedUpdate);
    }
    if (compact)
        std::erase_if(fixedUpdaters_, [](const Entry& e) { return !live::alive(e.id) || !e.c->usesFixedUpdate_; });
}

void World::runUpdates() {
    WalkGuard g(walkDepth_);
    size_t n = updaters_.size();
    bool compact = false;
    for (size_t i = 0; i < n; ++i) {
        Entry e = updaters_[i];
        if (!live::alive(e.id) || !e.c->usesUpdate_) {
            compact = true;
            continue;
        }
        // A disabled component is skipped but keeps its entry, so enabling it again needs no new
        // registration.
        if (e.c->stage_ != Component::Stage::Started || !e.c->isActiveAndEnabled()) continue;
        call(*e.c, Callback::Update);
    }
    if (compact)
        std::erase_if(updaters_, [](const Entry& e) { return !live::alive(e.id) || !e.c->usesUpdate_; });
}

void World::runRoutines() {
    if (routineOwners_.empty()) return;
    WalkGuard g(walkDepth_);
    size_t n = routineOwners_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry e = routineOwners_[i];
        if (!live::alive(e.id)) continue;
        Component* c = e.c;
        // Index loop: a routine may start another one on its own component.
        for (size_t k = 0; k < c->routines_.size(); ++k) {
            // Tested on every turn, since the previous routine may have destroyed the component or
            // switched it off.
            if (!live::alive(e.id) || !c->isActiveAndEnabled()) break;
            Routine::Handle h = c->routines_[k].handle();
            if (!h || h.done()) continue;
            if (!c->routines_[k].ready(time_.time, time_.unscaledTime, time_.frameCount)) continue;
            // The old wait is cleared before resuming, because the routine sets its next one while
            // it runs; clearing it afterwards would wipe that out.
            auto& p = h.promise();
            p.wait = Routine::Wait::None;
            p.predicate = nullptr;
            h.resume();
            // The resumed code may have destroyed the component, so the id is tested again before
            // c or its routines are touched.
            if (!live::alive(e.id)) break;
            // A routine that threw switches its component off, which ends the others.
            if (h.done() && !p.failure.empty()) failComponent(*c, "a routine", p.failure);
        }
        if (live::alive(e.id))
            std::erase_if(c->routines_, [](const Routine& r) { return r.done(); });
    }
    // The flag is cleared together with the entry, so that inRoutineList_ stays in step with the
    // list. Owners whose routines are still waiting remain.
    std::erase_if(routineOwners_, [](const Entry& e) {
        if (!live::alive(e.id)) return true;
        if (e.c->routines_.empty()) {
            e.c->inRoutineList_ = false;
            return true;
        }
        return false;
    });
}

// Runs after updates and routines and just before rendering, so grids reflect this frame's
// changes. An outer grid is applied before those nested in it.
void World::layout() {
    forEachRoot([](GameObject* r) {
        if (!r->activeSelf()) return;
        forEachDepthFirst(*r, [](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            if (auto* g = o.getComponent<GridLayoutGroup>()) g->apply();
        });
    });
}

// --- scenes -----------------------------------------------------------------

void World::registerScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

std::vector<std::string> World::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : scenes_) names.push_back(name);
    return names;
}

void World::loadScene(const std::string& name) {
    if (!scenes_.count(name)) {
        PlatformLog::error("loadScene: no scene named \"" + name + "\"");
        return;
    }
    pendingScene_ = name;
    // Outside a frame the first scene loads at once; later requests wait for the end of the next
    // step(). A second request before then replaces the first.
    if (!inFrame_ && sceneName_.empty()) switchScene();
}

// A switch frees the old scene's objects, so it is refused while a walk or a build may still be
// using them.
bool World::loadSceneImmediate(const std::string& name) {
    if (isWalking() || isBuilding()) {
        PlatformLog::error("loadSceneImmediate(\"" + name +
                           "\") while a frame walks the tree; use loadScene(), which takes effect at the end of the frame");
        return false;
    }
    if (!scenes_.count(name)) {
        PlatformLog::error("loadScene: no scene named \"" + name + "\"");
        return false;
    }
    pendingScene_ = name;
    switchScene();
    return true;
}

void World::switchScene() {
    if (pendingScene_.empty()) return;
    std::string name = std::move(pendingScene_);
    // Emptied before the builder runs, so a loadScene() made while building stays pending for a
    // later switch instead of being wiped out.
    pendingScene_.clear();
    // The old scene goes first: its objects are disabled and destroyed.
    std::vector<std::unique_ptr<GameObject>> old = std::move(sceneRoots_);
    sceneRoots_.clear();
    // The old scene is switched off as a whole before its components are told of the destroy.
    // Persistent roots are in the other list and are left alone.
    for (auto& r : old) {
        if (r->activeInHierarchy()) sleepSubtree(*r);
    }
    for (auto& r : old) notifyDestroy(*r);
    old.clear();
    graveyard_.clear();
    sceneName_ = name;
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    build([&] { it->second(*this); });
}

void World::build(const std::function<void()>& body) {
    size_t firstNewRoot = sceneRoots_.size();
    size_t firstNewPersistent = persistentRoots_.size();
    // While the depth is above zero, adding components or changing activity wakes nothing, so
    // awake() runs once the body has put the whole tree in place.
    ++buildDepth_;
    try {
        body();
    } catch (const std::exception& e) {
        PlatformLog::exception(std::string("building objects failed: ") + e.what());
    }
    --buildDepth_;
    // A nested build leaves the waking to the outermost one. When the body threw a std::exception,
    // the objects it had made by then are still woken.
    if (buildDepth_ > 0) return;
    // Wake every root made by the body (objects made under existing parents are
    // woken by instantiate()), those it marked to survive scene changes too.
    // The roots are listed first: a component that calls dontDestroyOnLoad()
    // in awake() moves its root to the other list while it wakes.
    std::vector<std::pair<GameObject*, uint64_t>> made;
    for (size_t i = firstNewRoot; i < sceneRoots_.size(); ++i)
        made.emplace_back(sceneRoots_[i].get(), sceneRoots_[i]->liveId_);
    for (size_t i = firstNewPersistent; i < persistentRoots_.size(); ++i)
        made.emplace_back(persistentRoots_[i].get(), persistentRoots_[i]->liveId_);
    {
        // Waking walks the new tree: a component that destroys an object in
        // awake() (a second copy of a single-instance component) must not
        // free it under the walk, so the destroy waits for the walk's end.
        WalkGuard g(walkDepth_);
        for (auto [root, id] : made)
            if (live::alive(id) && root->activeSelf()) wakeSubtree(*root);
    }
    // The guard's block has ended, so outside a frame the destroys queued by awake() are carried
    // out here.
    flushDestroysIfIdle();
}

// The parent's child list or sceneRoots_ owns the object; the returned pointer does not. Nothing
// is woken here, that is left to the caller.
GameObject* World::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        sceneRoots_.push_back(std::move(obj));
    }
    return raw;
}

void World::adoptRoot(Badge<GameObject>, std::unique_ptr<GameObject> obj) {
    obj->parent_ = nullptr;
    sceneRoots_.push_back(std::move(obj));
}

GameObject* World::instantiate(const Prefab& prefab, GameObject* parent) {
    if (!prefab) {
        PlatformLog::error("instantiate: empty template");
        return nullptr;
    }
    GameObject* root = createObject(prefab.name, parent);
    // Inside another build the new tree stays asleep, and the outermost call or build wakes it. An
    // inactive parent also leaves it asleep, until activityChanged() sees it become active.
    bool outer = buildDepth_ == 0;
    ++buildDepth_;
    try {
        prefab.build(*root);
    } catch (const std::exception& e) {
        PlatformLog::exception("template \"" + prefab.name + "\" failed: " + e.what());
    }
    --buildDepth_;
    if (outer && root->activeInHierarchy()) {
        uint64_t id = root->liveId_;
        wakeTree(*root);
        // wakeTree() may carry out destroys before it returns, so a template whose awake()
        // destroys its own object gives null and not a dangling pointer.
        if (!live::alive(id)) return nullptr;
    }
    return root;
}

GameObject* World::instantiate(const std::string& prefabName, GameObject* parent) {
    const Prefab* p = resources_.prefab(prefabName);
    if (!p) {
        PlatformLog::error("instantiate: no template named \"" + prefabName + "\"");
        return nullptr;
    }
    return instantiate(*p, parent);
}

// --- the lifecycle ------------------------------------------------------------

void World::wakeNow(GameObject& subtree) {
    if (subtree.activeInHierarchy()) wakeTree(subtree);
}

void World::activityChanged(Badge<GameObject>, GameObject& obj, bool wasActive) {
    if (isBuilding()) return;  // the build wakes its trees when it ends
    // Compares activity in the hierarchy, not the object's own switch: activating a child under an
    // inactive parent leaves both values false and wakes nothing.
    bool nowActive = obj.activeInHierarchy();
    if (!wasActive && nowActive) wakeTree(obj);
    if (wasActive && !nowActive) sleepTree(obj);
}

void World::componentAdded(Badge<GameObject>, Component& c) {
    if (isBuilding() || !c.owner_->activeInHierarchy()) return;
    {
        WalkGuard g(walkDepth_);
        wakeComponent(c);
    }
    flushDestroysIfIdle();
}

void World::componentSwitched(Badge<Component>, Component& c) {
    // A component that has not had awake() needs nothing here, because wakeComponent() reads
    // enabled_ when its turn comes.
    if (isBuilding() || !c.isAwake() || !c.owner_->activeInHierarchy()) return;
    {
        WalkGuard g(walkDepth_);
        if (c.enabled_)
            enableComponent(c);
        else
            disableComponent(c);
    }
    flushDestroysIfIdle();
}

// A component that destroys an object in awake() or onEnable() (a second
// copy of a single-instance component) must not free it under the walk that
// is waking it, so destroys wait for the walk's end.
void World::wakeTree(GameObject& obj) {
    {
        WalkGuard g(walkDepth_);
        wakeSubtree(obj);
    }
    // Must stay outside the block above: with the guard still open the flush would be skipped.
    flushDestroysIfIdle();
}

void World::sleepTree(GameObject& obj) {
    {
        WalkGuard g(walkDepth_);
        sleepSubtree(obj);
    }
    flushDestroysIfIdle();
}

void World::wakeSubtree(GameObject& obj) {
    if (!obj.activeSelf()) return;
    // By index: awake() may add components or children.
    for (size_t i = 0; i < obj.components_.size(); ++i)
        if (!wakeComponent(*obj.components_[i])) return;
    for (size_t i = 0; i < obj.children_.size(); ++i) {
        GameObject* ch = obj.children_[i].get();
        // obj is tested again for each child, since a callback in an earlier one may have
        // deactivated it.
        if (ch->activeSelf() && obj.activeInHierarchy()) wakeSubtree(*ch);
    }
}

// obj's own state is not tested, because activityChanged() calls this when obj is already
// inactive. Children that are switched off themselves were asleep before, so they are skipped with
// their subtrees.
void World::sleepSubtree(GameObject& obj) {
    for (size_t i = 0; i < obj.components_.size(); ++i) disableComponent(*obj.components_[i]);
    for (size_t i = 0; i < obj.children_.size(); ++i) {
        GameObject* ch = obj.children_[i].get();
        if (ch->activeSelf()) sleepSubtree(*ch);
    }
}

bool World::wakeComponent(Component& c) {
    if (c.stage_ == Component::Stage::Destroyed) return true;
    if (c.stage_ == Component::Stage::Created) {
        // Advanced before the call, so a second walk started inside awake() does not call it
        // again.
        c.stage_ = Component::Stage::Awake;
        call(c, Callback::Awake);
    }
    if (!c.owner_->activeInHierarchy()) return false;  // awake() deactivated its object
    // A disabled component still gets its awake(). One whose awake() threw was switched off by
    // failComponent() and so gets no onEnable().
    if (c.enabled_) enableComponent(c);
    return true;
}

void World::enableComponent(Component& c) {
    if (c.enableCalled_ || c.stage_ == Component::Stage::Destroyed) return;
    c.enableCalled_ = true;
    registerComponent(c);
    call(c, Callback::Enable);
}

void World::disableComponent(Component& c) {
    c.stopAllRoutines();
    if (!c.enableCalled_) return;
    // Cleared before the call: if onDisable() throws, failComponent() comes back here and stops at
    // the test above instead of calling it again.
    c.enableCalled_ = false;
    call(c, Callback::Disable);
}

void World::registerComponent(Component& c) {
    if (c.stage_ != Component::Stage::Started && !c.inStartList_) {
        c.inStartList_ = true;
        starts_.push_back({&c, c.liveId_});
    }
    // Listed once; the first visit drops those that do not override the call.
    if (!c.inUpdateLists_) {
        c.inUpdateLists_ = true;
        if (c.usesUpdate_) updaters_.push_back({&c, c.liveId_});
        if (c.usesFixedUpdate_) fixedUpdaters_.push_back({&c, c.liveId_});
    }
}

// --- faults -------------------------------------------------------------------

namespace {
// The names must stand in the order of the Callback enumerators, because failed() uses the
// enumerator's value as the index.
const char* callbackName(int which) {
    static const char* const NAMES[] = {"awake()",  "onEnable()",  "start()",    "update()",
                                        "fixedUpdate()", "onDisable()", "onDestroy()"};
    return NAMES[which];
}
}  // namespace

std::string ComponentFault::describe() const {
    return component + " on \"" + object + "\" threw in " + callback + ": " + what;
}

// NOTE: per-frame calls come through here too; the try costs nothing until
// something throws, and nothing is allocated on the way.
bool World::call(Component& c, Callback which) {
    try {
        switch (which) {
            case Callback::Awake: c.awake(); break;
            case Callback::Enable: c.onEnable(); break;
            case Callback::Start: c.start(); break;
            case Callback::Update: c.update(); break;
            case Callback::FixedUpdate: c.fixedUpdate(); break;
            case Callback::Disable: c.onDisable(); break;
            case Callback::Destroy: c.onDestroy(); break;
        }
        return true;
    } catch (const std::exception& e) {
        // The throw ends here, so the loop that made the call can go on with the next component.
        failed(c, which, e.what());
    } catch (...) {
        failed(c, which, "an exception that is not a std::exception");
    }
    return false;
}

void World::failed(Component& c, Callback which, std::string_view what) {
    // A failed onEnable() is owed no onDisable().
    if (which == Callback::Enable) c.enableCalled_ = false;
    failComponent(c, callbackName(int(which)), what);
}

void World::componentFailed(Badge<Component>, Component& c, std::string_view callback, std::string_view what) {
    failComponent(c, callback, what);
}

// The component's state is unknown after a throw, so it is switched off, as
// setEnabled(false) would: its routines end, and its onDisable() runs when
// its onEnable() had finished. Its entries in the frame lists stay and are
// skipped, as for any disabled component; enabling it again is the game's call.
void World::failComponent(Component& c, std::string_view callback, std::string_view what) {
    // The texts are copied first, because switching the component off ends its routines, and what
    // may point into one of them.
    ComponentFault fault{c.typeName(), c.owner_ ? c.owner_->path() : std::string("(no object)"), std::string(callback),
                         std::string(what)};
    ++faultCount_;
    PlatformLog::exception(fault.describe() + "; the component is switched off");
    // The list keeps just the first faults, while faultCount_ goes on counting.
    if (faults_.size() < MAX_FAULTS_KEPT) faults_.push_back(std::move(fault));
    c.enabled_ = false;
    disableComponent(c);
}

void World::flushDestroysIfIdle() {
    if (!inFrame_ && !isWalking()) flushDestroys();
}

void World::routinesStarted(Badge<Component>, Component& c) { routineOwners_.push_back({&c, c.liveId_}); }

// Moves the routines out instead of destroying them, since one of them may be the one running now.
// The graveyard is emptied at points outside the routine loop.
void World::buryRoutines(Badge<Component>, std::vector<Routine>& routines) {
    for (auto& r : routines) graveyard_.push_back(std::move(r));
}

void World::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    GameObject* root = obj;
    while (root->parent_) root = root->parent_;
    // Moves the whole tree that holds obj. A root that is already persistent is not found here, so
    // a repeated call does nothing.
    for (auto it = sceneRoots_.begin(); it != sceneRoots_.end(); ++it)
        if (it->get() == root) {
            persistentRoots_.push_back(std::move(*it));
            sceneRoots_.erase(it);
            return;
        }
}

std::vector<std::unique_ptr<GameObject>>* World::rootListOf(Badge<GameObject>, GameObject* obj) {
    return rootsHolding(obj);
}

// A null object stands for the top level and gives the scene list; an object that is not a root
// gives null.
std::vector<std::unique_ptr<GameObject>>* World::rootsHolding(GameObject* obj) {
    if (!obj) return &sceneRoots_;
    for (auto& r : sceneRoots_)
        if (r.get() == obj) return &sceneRoots_;
    for (auto& r : persistentRoots_)
        if (r.get() == obj) return &persistentRoots_;
    return nullptr;
}

void World::destroy(GameObject* obj) {
    if (!obj || obj->destroyQueued_) return;
    obj->destroyQueued_ = true;
    // Ids are queued, not pointers: an object may die with its parent before its turn, and its id
    // then tests as dead.
    destroyQueue_.push_back(obj->liveId_);
    flushDestroysIfIdle();
}

bool World::destroyImmediate(GameObject* obj) {
    if (!obj) return false;
    if (isWalking() || isBuilding()) {
        PlatformLog::error("destroyImmediate(\"" + obj->name() +
                           "\") while a frame walks the tree; use destroy(), which takes effect at the end of the frame");
        return false;
    }
    destroyNow(obj);
    return true;
}

void World::flushDestroys() {
    if (destroyQueue_.empty()) return;
    // Destroying may queue more (onDestroy of a component); loop until calm.
    for (int round = 0; round < 8 && !destroyQueue_.empty(); ++round) {
        // The queue is taken out before the work, so destroys asked for by onDestroy() form the
        // next round. After eight rounds, what is left waits for the next flush.
        std::vector<uint64_t> ids = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (uint64_t id : ids) {
            if (!live::alive(id)) continue;  // already gone with a parent
            // Find the object by id: walk the roots.
            GameObject* found = nullptr;
            for (GameObject* r : roots()) {
                forEachDepthFirst(*r, [&](GameObject& o) {
                    if (!found && o.liveId_ == id) found = &o;
                });
                if (found) break;
            }
            if (found) destroyNow(found);
        }
    }
}

void World::notifyDestroy(GameObject& obj) {
    for (auto& ch : obj.children_) notifyDestroy(*ch);
    for (auto& c : obj.components_) {
        if (c->stage_ == Component::Stage::Destroyed) continue;
        // Read before the stage changes: a component that never had awake() gets no onDestroy().
        // The Destroyed stage keeps a second visit from notifying it twice.
        bool wasAwake = c->isAwake();
        c->stage_ = Component::Stage::Destroyed;
        c->stopAllRoutines();
        if (wasAwake) call(*c, Callback::Destroy);
    }
}

void World::destroyNow(GameObject* obj) {
    // The order is onDisable() for the subtree, then onDestroy(), children first, and then the
    // deletion, so callbacks run while the objects still exist.
    if (obj->activeInHierarchy()) sleepSubtree(*obj);
    notifyDestroy(*obj);
    auto* list = obj->parent_ ? &obj->parent_->children_ : rootsHolding(obj);
    if (!list) return;
    for (auto it = list->begin(); it != list->end(); ++it)
        if (it->get() == obj) {
            // Taken out of the list before it is deleted, so destructors run when the list no
            // longer holds an entry for it.
            std::unique_ptr<GameObject> dying = std::move(*it);
            list->erase(it);
            dying.reset();
            break;
        }
}

void World::shutdown() {
    pendingScene_.clear();
    // Both lists are switched off before either is notified, as a scene object and a persistent
    // one may refer to each other.
    for (auto* list : {&sceneRoots_, &persistentRoots_}) {
        for (auto& r : *list)
            if (r->activeInHierarchy()) sleepSubtree(*r);
    }
    for (auto* list : {&sceneRoots_, &persistentRoots_}) {
        for (auto& r : *list) notifyDestroy(*r);
    }
    sceneRoots_.clear();
    persistentRoots_.clear();
    graveyard_.clear();
    // These lists hold raw pointers into the trees just freed, including entries that the
    // callbacks above may have added.
    starts_.clear();
    updaters_.clear();
    fixedUpdaters_.clear();
    routineOwners_.clear();
}

// --- look-ups ---------------------------------------------------------------

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    out.reserve(sceneRoots_.size() + persistentRoots_.size());
    for (auto& r : sceneRoots_) out.push_back(r.get());
    for (auto& r : persistentRoots_) out.push_back(r.get());
    return out;
}

GameObject* World::findObject(std::string_view name) const {
    // Scene roots are searched before persistent ones, so a scene object wins when both have the
    // name.
    for (auto* list : {&sceneRoots_, &persistentRoots_})
        for (auto& r : *list)
            if (auto* f = r->findDescendant(name, false)) return f;
    return nullptr;
}

std::vector<GameObject*> World::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto* list : {&sceneRoots_, &persistentRoots_})
        for (auto& r : *list) {
            // An inactive root makes its whole tree inactive, so the walk is spared.
            if (!r->activeSelf()) continue;
            forEachDepthFirst(*r, [&](GameObject& o) {
                if (o.tag() == tag && o.activeInHierarchy()) out.push_back(&o);
            });
        }
    return out;
}

GameObject* World::findPath(std::string_view path) const {
    // "Hall/Door/Lock" gives the root "Hall" and the rest "Door/Lock". When several roots share
    // the name, the search goes on to the next if one has no match for the rest.
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (auto* list : {&sceneRoots_, &persistentRoots_})
        for (auto& r : *list)
            if (r->name() == rootName)
                if (auto* f = r->find(rest)) return f;
    return nullptr;
}

// --- the app ----------------------------------------------------------------

void World::openURL(const std::string& url) {
    // Recorded whatever the outcome. onLinkNotOpened runs when an opener is set and returns false;
    // with no opener set, nothing is reported.
    openedURLs_.push_back(url);
    if (urlOpener && !urlOpener(url) && onLinkNotOpened) onLinkNotOpened(url);
}

}  // namespace engine
