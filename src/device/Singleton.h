#pragma once
// Base of components of which exactly one should exist: the first read of
// mInstance() finds the one in the scene, or creates it on an object named
// after the type. Extra copies found in the scene are a scene-design mistake:
// all of them go and a fresh one takes over, with an error in the log.
//
//   class TextToSpeech : public Singleton<TextToSpeech> { ... };
//   TextToSpeech* tts = TextToSpeech::mInstance();   // inside the class

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/World.h"

template <class T>
class Singleton : public engine::Component {
protected:
    // The single T: found, or made.
    static T* mInstance() {
        if (T* live = _mInstance.get()) return live;
        engine::World& world = engine::World::current();
        std::vector<T*> found = world.findComponents<T>();
        if (found.size() == 1) {
            _mInstance = found.front();
            return found.front();
        }
        if (found.size() > 1) {
            engine::PlatformLog::error("You have more than one " + found.front()->typeName() +
                                       " in the scene. You only need 1, it's a singleton!");
            for (T* t : found) world.destroy(t->owner());
        }
        T* made = nullptr;
        // build() holds the callbacks back until the object is complete,
        // even when this runs from inside a scene builder.
        world.build([&] {
            engine::GameObject* obj = world.createObject("Singleton");
            made = obj->addComponent<T>();
            obj->setName(made->typeName());
        });
        _mInstance = made;
        return made;
    }
    static void setMInstance(T* instance) { _mInstance = instance; }

private:
    static inline engine::Ref<T> _mInstance;
};
