#pragma once
// A world with the game's own scenes and templates, for tests of the game
// screens and their components: a ServiceWorld (private data folder, empty
// preference store, fresh stand-ins) with every scene registered, a small
// English question bank packaged, English as the language, and the game's
// statics back to how a fresh process has them.

#include <string>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "support/ServiceWorld.h"

namespace testing_support {

class SceneWorld {
public:
    enum class Bank { Fixture, None };
    explicit SceneWorld(Bank bank = Bank::Fixture);
    ~SceneWorld();

    engine::World& world() { return services_.world(); }
    ServiceWorld& services() { return services_; }
    platform::DesktopGameServices& gameServices() { return services_.gameServices(); }

    // Opens a scene now (its objects wake) and runs one frame, so that the
    // components have started.
    void open(const std::string& scene);
    void frames(int count = 1) { services_.frames(count); }
    // Whole frames of 1/60 s covering `s` seconds.
    void seconds(double s);

    // The first active object of that name, or nullptr.
    engine::GameObject* find(const std::string& name) const;
    // The text of the first active object of that name ("" when none).
    std::string text(const std::string& name) const;
    // Taps the object as a finger would and runs one frame; false (with the
    // reason in the test log) when nothing pressable was there.
    bool tap(const std::string& name);
    template <class T>
    T* component() const {
        return services_world().findComponent<T>();
    }

private:
    engine::World& services_world() const { return const_cast<ServiceWorld&>(services_).world(); }
    ServiceWorld services_;
};

// The correct answer's position (0 to 3) in the current question line.
int answerKey();

}  // namespace testing_support
