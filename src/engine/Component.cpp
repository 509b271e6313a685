/*
 * Holds the parts of a component's life that it handles itself: its switch, its routines and its
 * readable type name. Changes are passed on to the world through the owner, so a component without
 * an owner only changes its own state and starts no routine.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Component::Component() : liveId_(live::newId()) {}

Component::~Component() { live::retire(liveId_); }

std::string Component::typeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

bool Component::isActiveAndEnabled() const { return enabled_ && isAwake() && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    // Setting the same value again tells the world nothing.
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_) owner_->world().componentSwitched({}, *this);
}

void Component::startRoutine(Routine routine) {
    if (!routine.valid()) return;
    if (!owner_ || !isActiveAndEnabled()) return;  // an inactive component starts nothing
    // The first step runs before the routine is stored, so one that ends at once never enters
    // routines_; its failure has to be reported here.
    routine.resume();
    if (routine.done()) {
        const std::string& failure = routine.handle().promise().failure;
        if (!failure.empty()) reportFailure("a routine", failure);
        return;
    }
    routines_.push_back(std::move(routine));
    // The flag keeps a component with several routines from being registered with the world twice.
    if (!inRoutineList_) {
        inRoutineList_ = true;
        owner_->world().routinesStarted({}, *this);
    }
}

void Component::stopAllRoutines() {
    if (routines_.empty()) return;
    // A routine may be the one running right now (it deactivated its own
    // object), so the frames are destroyed later, never resumed again.
    if (owner_) owner_->world().buryRoutines({}, routines_);
    routines_.clear();
}

void Component::reportFailure(std::string_view callback, std::string_view what) {
    if (owner_) owner_->world().componentFailed({}, *this, callback, what);
}

// Reached only when a subclass doesn't override it, or calls it; clearing the flag ends the
// visits.
void Component::update() { usesUpdate_ = false; }
void Component::fixedUpdate() { usesFixedUpdate_ = false; }

}  // namespace engine
