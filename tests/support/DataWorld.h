#pragma once
// A world of its own for a test of stored game state: a private data folder
// in a temporary directory, an empty preference store, and the game's
// statics (log switch, parameter names, cipher settings) back to how a fresh
// process has them.

#include <string>

#include "engine/World.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace testing_support {

class DataWorld {
public:
    enum class Prefs { InMemory, OnDisk };
    explicit DataWorld(Prefs prefs = Prefs::InMemory);
    ~DataWorld();

    engine::World& world() { return world_; }
    engine::Application& app() { return world_.app(); }
    const std::string& dataPath() const { return data_.path(); }
    // A second folder for packaged assets (question archives).
    const std::string& assetsPath() const { return assets_.path(); }
    TempDir& scratch() { return scratch_; }
    // Everything the platform log got during the test (kept off the console).
    const LogCapture& log() const { return log_; }

private:
    LogCapture log_;
    TempDir data_;
    TempDir assets_;
    TempDir scratch_;
    engine::World world_;
};

}  // namespace testing_support
