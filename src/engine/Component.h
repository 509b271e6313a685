#pragma once
// A component is a piece of behaviour on a scene object. The world calls:
//   awake()       once, when its object is first active (after the whole scene
//                 or template it belongs to was created and its fields set)
//   onEnable()    each time it becomes active and enabled (right after awake)
//   start()       once, at the beginning of the next frame
//   update()      every frame, fixedUpdate() every 0.02 s of game time
//   onDisable()   each time it stops being active and enabled
//   onDestroy()   once, when its object is destroyed
// Only components that override update() or fixedUpdate() are visited for them.
// A callback or routine that throws is logged with the component's type and
// object, and the component is switched off (setEnabled(false)); the world goes on.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Badge.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class World;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    GameObject* owner() const { return owner_; }
    uint64_t liveId() const { return liveId_; }
    // The type name shown by dumps and logs ("CanvasGame").
    std::string typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const;

    // Starts a routine now: it runs at once up to its first co_await, and then
    // once a frame until it ends or this component stops being active.
    void startRoutine(Routine routine);
    void stopAllRoutines();
    bool hasRoutines() const { return !routines_.empty(); }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update();       // default: not visited again
    virtual void fixedUpdate();  // default: not visited again
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // For a loop that sleeps while nothing moves (a window): the game time
    // before which this component's update() and fixedUpdate() have nothing
    // to do. By default none, and it gets every frame. One that only reacts
    // to input answers IDLE_FOREVER (input wakes the loop and gets a frame);
    // one that waits for a time answers that time.
    virtual double idleUntil() const { return BUSY; }
    static constexpr double BUSY = -std::numeric_limits<double>::infinity();
    static constexpr double IDLE_FOREVER = std::numeric_limits<double>::infinity();

    // --- for the engine's own classes --------------------------------------
    void setOwner(Badge<GameObject>, GameObject* owner) { owner_ = owner; }

protected:
    // Game code this component ran for the world (a click listener) threw:
    // logged with this component's names, and the component is switched off.
    void reportFailure(std::string_view callback, std::string_view what);

private:
    friend class World;

    // Where the component is in its life. Only the world moves it on, always
    // forward: Created -> Awake (awake() ran) -> Started (start() ran) ->
    // Destroyed (onDestroy() ran, if it was awake).
    enum class Stage : uint8_t { Created, Awake, Started, Destroyed };

    bool isAwake() const { return stage_ == Stage::Awake || stage_ == Stage::Started; }

    GameObject* owner_ = nullptr;
    uint64_t liveId_ = 0;
    Stage stage_ = Stage::Created;
    bool enabled_ = true;        // the component's own switch
    bool enableCalled_ = false;  // onEnable ran and onDisable is still owed
    // Which of the world's lists hold it.
    bool inStartList_ = false;
    bool inUpdateLists_ = false;
    bool inRoutineList_ = false;
    // Cleared by the default update() and fixedUpdate(): not visited again.
    bool usesUpdate_ = true;
    bool usesFixedUpdate_ = true;
    std::vector<Routine> routines_;
};

}  // namespace engine
