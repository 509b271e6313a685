#pragma once
// Headless play: no window, a simulated clock, frames as fast as the machine
// allows, and the automation commands from a file or standard input.

#include <iosfwd>
#include <memory>
#include <string>

#include "app/Automation.h"

namespace engine {
class Renderer;
class World;
}  // namespace engine

namespace app {

class HeadlessRunner final : public FrameDriver {
public:
    // Starts the world's simulated clock at the machine's local time, unless
    // it already runs on one.
    explicit HeadlessRunner(engine::World& world);
    ~HeadlessRunner() override;

    // Plays the commands of `script`, answering on `out`; the exit status.
    int run(std::istream& script, ScriptMode mode, std::ostream& out);

    void runFrames(long frames) override;
    bool screenshot(const std::string& path, std::string& error) override;

    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

private:
    engine::World& world_;
    std::unique_ptr<engine::Renderer> renderer_;  // made at the first screenshot
};

}  // namespace app
