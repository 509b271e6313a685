#include "app/HeadlessRunner.h"

#include "engine/Renderer.h"
#include "engine/WebRequest.h"
#include "engine/World.h"

namespace app {

HeadlessRunner::HeadlessRunner(engine::World& world) : world_(world) {
    // Dates follow game time, so a script's set-date and waits are repeatable.
    if (!world_.clock().isSimulated()) world_.clock().setLocal(world_.clock().localNow());
}

HeadlessRunner::~HeadlessRunner() = default;

int HeadlessRunner::run(std::istream& script, ScriptMode mode, std::ostream& out) {
    Automation automation(world_, *this, out);
    return automation.run(script, mode);
}

void HeadlessRunner::runFrames(long frames) {
    for (long i = 0; i < frames && !world_.quitRequested(); ++i) {
        world_.step(FRAME_SECONDS);
        // The network does not follow the simulated clock: while a request
        // runs, a frame lasts up to its real 1/60 s, so `wait 1` gives a
        // download as much as a second, as it would in a window.
        engine::WebRequest::waitForActivity(FRAME_SECONDS);
    }
}

bool HeadlessRunner::screenshot(const std::string& path, std::string& error) {
    if (!renderer_) renderer_ = std::make_unique<engine::Renderer>();
    if (!renderer_->ok()) {
        error = renderer_->error();
        return false;
    }
    world_.layout();
    renderer_->render(world_);
    return renderer_->screenshot(path, &error);
}

}  // namespace app
