/*
 * Gives a test fresh statics and its own preference store, and resets both when it ends.
 */
#include "support/DataWorld.h"

#include "app/ProcessStatics.h"
#include "engine/PlayerPrefs.h"

namespace testing_support {

DataWorld::DataWorld(Prefs prefs) {
    app::resetProcessStatics();
    world_.app().persistentDataPath = data_.path();
    world_.app().assetsPath = assets_.path();
    if (prefs == Prefs::OnDisk)
        engine::PlayerPrefs::open(data_.file("prefs.db"));
    else
        engine::PlayerPrefs::openInMemory();
}

DataWorld::~DataWorld() {
    // Switches away from prefs.db before data_, the folder holding it, is destroyed.
    engine::PlayerPrefs::openInMemory();
    app::resetProcessStatics();
}

}  // namespace testing_support
