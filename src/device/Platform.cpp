/*
 * Answers platform questions from the current world's app on each call, storing nothing; both
 * answers are false on a platform neither test lists.
 */
#include "device/Platform.h"

#include "engine/World.h"

bool Platform::isAndroid() { return engine::World::current().app().platform == engine::RuntimePlatform::Android; }

bool Platform::isIPhone() {
    switch (engine::World::current().app().platform) {
        case engine::RuntimePlatform::IPhonePlayer:
        case engine::RuntimePlatform::OSXPlayer:
        case engine::RuntimePlatform::OSXEditor:
            return true;
        default:
            return false;
    }
}
