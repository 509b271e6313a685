#pragma once
// The world: the running game. It owns the open scene and the objects that
// survive scene changes, runs frames, keeps time, dates, input and resources.
//
// Frame order: component starts; fixed steps (0.02 s of scaled time each, as
// many as the elapsed time holds); per-frame calls; the poll of web requests
// (a routine waiting for one resumes in the same frame it finished); routines;
// layout; render; then pending destroys and the scene change.
//
// Components come to life and go to sleep along one path, whatever brought
// their object up (a scene load, a template, setActive, setParent,
// addComponent, setEnabled, wakeNow): awake() then onEnable(), component by
// component in their order on the object, an object before its children.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Badge.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"

#ifndef TRIVIA_ASSETS_DIR
#define TRIVIA_ASSETS_DIR "assets"
#endif

namespace engine {

class Button;
class Modal;
class ScrollRect;

struct Time {
    double time = 0;            // scaled game time (the fixed-step time inside fixed steps)
    double deltaTime = 0;       // scaled duration of this frame
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double fixedTime = 0;
    double fixedDeltaTime = 0.02;
    uint64_t frameCount = 0;
};

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, OSXPlayer, OSXEditor };

// What the game can ask the platform about itself.
struct Application {
    std::string productName = "Trivia";
    std::string companyName = "Trivia Studio";
    std::string version = "1.0.0";
    std::string identifier = "com.triviastudio.trivia";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string persistentDataPath;  // the app's private data folder
    std::string packagePath;         // the app package (Android: a zip holding assets/)
    // The packaged assets (question archives) on the desktop: the build's
    // assets folder; an installed game uses share/trivia/assets.
    std::string assetsPath = TRIVIA_ASSETS_DIR;
    std::string systemLanguage = "English";
    bool isEditor = false;
};

// What a tap found.
struct TapResult {
    bool pressed = false;      // a button took the tap
    std::string error;         // why nothing was pressed, for automation
    GameObject* hit = nullptr;
};

using SceneBuilder = std::function<void(World&)>;

// A component's callback or routine that threw. The component is switched off
// and the world goes on; automation answers the command it happened in with
// an error.
struct ComponentFault {
    std::string component;  // its type name, "CanvasGame"
    std::string object;     // the path of its object, "CanvasGame/ButtonAnswer1"
    std::string callback;   // "start()", "a routine", ...
    std::string what;       // the exception's message
    // CanvasGame on "CanvasGame" threw in start(): boom
    std::string describe() const;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game code talks to (the one created last).
    static World& current();
    static bool exists();

    // --- time -------------------------------------------------------------
    const Time& time() const { return time_; }
    void setTimeScale(double s) { time_.timeScale = s < 0 ? 0 : s; }
    Clock& clock() { return clock_; }

    // --- frames -----------------------------------------------------------
    // One frame of `dt` real seconds.
    void step(double dt);
    // Runs 60 frames a second until `seconds` of real time have passed.
    void advance(double seconds, double frameDt = 1.0 / 60.0);
    // For a loop that sleeps while nothing moves (WorldIdle.cpp): the real
    // seconds until the next frame that can change anything. 0 when the next
    // one can (a component at work every frame, a routine waiting for a frame
    // or a condition, a web request on its way, a start, destroy, scene change
    // or back-key press pending); the wait of the earliest timed routine or
    // component otherwise; infinity when only input can.
    double idleSeconds() const;
    // Lets `realSeconds` (at most idleSeconds()) pass without frames, as
    // slept through: game time, real time and the clock move on.
    void passIdleTime(double realSeconds);
    std::function<void()> renderHook;  // called in the render phase

    // --- scenes -------------------------------------------------------------
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return scenes_.count(name) != 0; }
    // Every registered scene, by name.
    std::vector<std::string> sceneNames() const;
    // Loads at the end of the frame (at once when no frame is running and no
    // scene is open yet). Unknown names are logged and ignored.
    void loadScene(const std::string& name);
    // Loads now; refused while a frame walks the tree (use loadScene).
    bool loadSceneImmediate(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    const std::string& pendingScene() const { return pendingScene_; }

    // --- objects ----------------------------------------------------------
    // A new object under `parent`, or a root of the open scene.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // A new object built from a template, under `parent` or as a scene root;
    // its components wake once the whole tree is built.
    GameObject* instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    GameObject* instantiate(const std::string& prefabName, GameObject* parent = nullptr);
    // Builds a tree with callbacks held back, then wakes it (scene code).
    void build(const std::function<void()>& body);
    // Brings an active subtree to life now: awake() and onEnable() for every
    // component still owed them, as any other route would. For a tree made
    // while callbacks are held back (inside a scene builder or a template)
    // that must work at once: an overlay shown from there, a service's
    // hidden object. Outside a build it finds nothing left to do.
    void wakeNow(GameObject& subtree);
    void destroy(GameObject* obj);  // at the end of the frame
    // Refused while a frame walks the tree: returns false and logs why.
    bool destroyImmediate(GameObject* obj);
    void dontDestroyOnLoad(GameObject* obj);

    // Root objects: the open scene's, then those that survive scene changes.
    std::vector<GameObject*> roots() const;
    // The same without building a list (per-frame paths allocate nothing).
    template <class Fn>
    void forEachRoot(Fn&& fn) const {
        for (auto& r : sceneRoots_) fn(r.get());
        for (auto& r : persistentRoots_) fn(r.get());
    }
    // The first active object of that name (scene, then surviving objects).
    GameObject* findObject(std::string_view name) const;
    // Active objects with that tag.
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    // An object by path from a root, "CanvasGame/ButtonAnswer1" (inactive too).
    GameObject* findPath(std::string_view path) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* r : roots()) r->getComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        auto all = findComponents<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // --- input --------------------------------------------------------------
    // The device back key (Escape): true during the frame after a press.
    bool backKeyDown() const { return backDownThisFrame_; }
    void pressBack() { backPending_ = true; }
    // A finger (or mouse) on the canvas, in canvas units (y up).
    void pointerDown(Vec2 canvasPoint);
    void pointerMove(Vec2 canvasPoint);
    void pointerUp(Vec2 canvasPoint);
    void wheel(Vec2 canvasPoint, float amount);
    void pointerLeave();  // the mouse left the window
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return pointerHeld_; }
    // A quick tap, as a finger would: presses the topmost interactable
    // button under the point, right away.
    TapResult tap(Vec2 canvasPoint);
    // A tap at the centre of an object; an error when something covers it or
    // it holds nothing pressable.
    TapResult tapObject(GameObject& target);
    // The topmost object that catches a pointer at this point (or nullptr).
    GameObject* raycast(Vec2 canvasPoint) const;
    Button* pressedButton() const;
    Button* hoveredButton() const;

    // --- modal layers (dialogs, overlays; see Modal.h) -------------------------
    // The modal shown on top, or nullptr when none is open.
    Modal* topModal() const;
    bool hasModal() const { return topModal() != nullptr; }
    void pushModal(Modal& m);
    void removeModal(Modal& m);

    // --- the app ---------------------------------------------------------------
    Application& app() { return app_; }
    Resources& resources() { return resources_; }
    int screenSleepTimeout = -2;  // -1 never sleep, -2 the system setting
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Opens a link (mail, store, web) with the platform's opener; every link
    // opened is remembered for tests.
    void openURL(const std::string& url);
    // Opens a link outside the game; false when nothing could open it (no
    // browser or mail program), and then onLinkNotOpened hears of it.
    std::function<bool(const std::string&)> urlOpener;
    std::function<void(const std::string&)> onLinkNotOpened;
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    // Disables and destroys every object, as quitting the app does.
    void shutdown();

    // --- faults -------------------------------------------------------------
    // Every fault so far (the first MAX_FAULTS_KEPT are kept), and how many.
    const std::vector<ComponentFault>& faults() const { return faults_; }
    uint64_t faultCount() const { return faultCount_; }
    static constexpr size_t MAX_FAULTS_KEPT = 100;

    // Runs the layout pass (grids, scroll content) now.
    void layout();

    // Inside a scene builder or template: components wait to wake.
    bool isBuilding() const { return buildDepth_ > 0; }
    // Inside a walk of the tree: immediate changes to it are refused.
    bool isWalking() const { return walkDepth_ > 0; }

    // --- for the engine's own classes (they alone can make the badge) ------
    // An object was switched on or off, or moved to another parent.
    void activityChanged(Badge<GameObject>, GameObject& obj, bool wasActive);
    void componentAdded(Badge<GameObject>, Component& c);
    // Root list of an object's scene (scene roots or surviving roots).
    std::vector<std::unique_ptr<GameObject>>* rootListOf(Badge<GameObject>, GameObject* obj);
    void adoptRoot(Badge<GameObject>, std::unique_ptr<GameObject> obj);
    // A component's own switch changed (setEnabled).
    void componentSwitched(Badge<Component>, Component& c);
    void routinesStarted(Badge<Component>, Component& c);
    void buryRoutines(Badge<Component>, std::vector<Routine>& routines);
    // Something the component ran for the world (a routine's first steps, a
    // click listener) threw: the component is switched off.
    void componentFailed(Badge<Component>, Component& c, std::string_view callback, std::string_view what);

private:
    enum class Callback : uint8_t { Awake, Enable, Start, Update, FixedUpdate, Disable, Destroy };
    // Calls one of a component's callbacks; false when it threw, and then the
    // component is switched off (failComponent).
    bool call(Component& c, Callback which);
    void failed(Component& c, Callback which, std::string_view what);
    void failComponent(Component& c, std::string_view callback, std::string_view what);
    // Reports a routine that ended by an exception; false when it did.
    bool checkRoutine(Component& c, const Routine& r);

    // The lifecycle, written once. Every route above ends in these.
    void wakeTree(GameObject& obj);   // wakeSubtree under a walk guard
    void sleepTree(GameObject& obj);  // sleepSubtree under a walk guard
    void wakeSubtree(GameObject& obj);
    void sleepSubtree(GameObject& obj);
    // awake() once, then enable: false when awake() switched its object off.
    bool wakeComponent(Component& c);
    void enableComponent(Component& c);   // mark enabled, list it, onEnable()
    void disableComponent(Component& c);  // stop its routines, onDisable()
    void registerComponent(Component& c);
    void flushDestroysIfIdle();
    std::vector<std::unique_ptr<GameObject>>* rootsHolding(GameObject* obj);
    void runStarts();
    void runFixedUpdates();
    void runUpdates();
    void runRoutines();
    void flushDestroys();
    void switchScene();
    void destroyNow(GameObject* obj);
    void notifyDestroy(GameObject& obj);
    // Hands a back-key press to the top modal; false when none is open.
    bool backToModal();

    struct Entry {
        Component* c;
        uint64_t id;
    };

    Time time_;
    Clock clock_;
    double fixedAccumulator_ = 0;
    Application app_;
    Resources resources_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    std::vector<std::unique_ptr<GameObject>> sceneRoots_;
    std::vector<std::unique_ptr<GameObject>> persistentRoots_;
    std::vector<uint64_t> destroyQueue_;
    std::vector<Entry> starts_, updaters_, fixedUpdaters_, routineOwners_;
    std::vector<Routine> graveyard_;
    int buildDepth_ = 0;
    int walkDepth_ = 0;
    bool inFrame_ = false;
    bool backPending_ = false, backDownThisFrame_ = false;
    Vec2 pointer_;
    bool pointerHeld_ = false;
    Ref<Button> pressed_;
    Ref<Button> hovered_;
    Ref<ScrollRect> dragging_;
    Vec2 dragStart_;
    bool dragMoved_ = false;
    bool quitRequested_ = false;
    std::vector<std::string> openedURLs_;
    std::vector<Ref<Modal>> modals_;
    uint64_t modalsEnabled_ = 0;
    std::vector<ComponentFault> faults_;
    uint64_t faultCount_ = 0;
    World* previous_ = nullptr;
};

}  // namespace engine
