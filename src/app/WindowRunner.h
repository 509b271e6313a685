#pragma once
// Play in a window: a resizable phone-shaped window showing the 720 x 1280
// canvas letterboxed, 60 frames a second, mouse and touch as a finger, the
// wheel for scroll views, Escape (or the Android back key) as the back key.
// A script, if given, runs its commands between frames while the game shows.
//
// Only frames that changed are shown; while nothing moves (no input, no
// animation, no routine or web request due) the loop sleeps until the next
// event or the world's next wake-up instead of spinning at 60 Hz.

#include <iosfwd>
#include <memory>
#include <string>

#include "app/Automation.h"
#include "engine/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {
class Renderer;
class World;
}  // namespace engine

namespace app {

class WindowRunner final : public FrameDriver {
public:
    WindowRunner();
    ~WindowRunner() override;
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Whether there is a display to try: DISPLAY, WAYLAND_DISPLAY, or a video
    // driver named in SDL_VIDEODRIVER.
    static bool displayConfigured();
    // Opens the window; false with the reason when there is no display.
    bool open(const std::string& title, std::string& error);
    // Plays until the window closes or the game quits. `script` is a file,
    // "-" for `in`, or empty for none. Returns the exit status.
    int run(engine::World& world, const std::string& script, std::istream& in, std::ostream& out,
            std::ostream& err);

    void runFrames(long frames) override;
    bool screenshot(const std::string& path, std::string& error) override;

    static constexpr int DEFAULT_WIDTH = 450;
    static constexpr int DEFAULT_HEIGHT = 800;
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    // The longest sleep: a safety net for a wake-up nobody asked for (one
    // cheap frame a second).
    static constexpr double MAX_SLEEP_SECONDS = 1.0;

private:
    // A script's `wait` runs paced frames; free play may sleep between them.
    enum class Pace { Steady, SleepWhenIdle };
    // Events, one step, present if changed; false once the window closed.
    bool frame(Pace pace);
    // Waits for an event or `seconds`, whichever comes first.
    void sleepUntilEventOr(double seconds);
    void handle(const SDL_Event& e);
    void present();
    engine::Vec2 toCanvas(int x, int y) const;

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::World* world_ = nullptr;
    bool closed_ = false;
    bool canvasChanged_ = true;  // the canvas holds a frame the window has not shown
    bool windowDirty_ = true;    // the window lost its picture (shown, resized, uncovered)
    uint64_t lastCounter_ = 0;
    double sleptBudget_ = 0;  // game time the last sleep may hand to the world
};

}  // namespace app
