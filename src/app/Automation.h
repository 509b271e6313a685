#pragma once
// The automation commands: how scripts, test drivers and anyone at a terminal
// play the game one command a line.
//
//   wait S                  advance game time S seconds (frames of 1/60 s)
//   click NAME|PATH         tap an object's centre as a finger would
//   back                    press the device back key
//   key NAME                press a key: 1-4, A-D, H, N, Enter, Escape
//   set-date 2026-12-24T10:00:00   set the local wall clock
//   screenshot FILE.png     save the current frame
//   dump FILE.json|-        the open scene as JSON
//   prefs FILE.json|-       every preference with its type and value
//   spoken FILE.json|-      what the speech output said since the start
//   sounds FILE.json|-      the sound effects played since the start
//   scene                   print the open scene's name
//   expect-scene NAME       an error unless NAME is open
//   quit
//
// Every command answers: what it prints, then "ok" or "error: <why>"; a
// component that throws while the command runs makes it an error.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace app {

// What runs frames and draws them: headless steps the world at once, a
// window shows each frame as it goes.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Runs `frames` frames of 1/60 s (fewer if the game quits or the window closes).
    virtual void runFrames(long frames) = 0;
    // Draws the current frame and saves it as a PNG.
    virtual bool screenshot(const std::string& path, std::string& error) = 0;
};

enum class CommandOutcome { Ok, Error, Quit, Skipped };
// A FILE script stops at its first error; commands from standard input go on.
enum class ScriptMode { StopOnError, KeepGoing };

class Automation {
public:
    Automation(engine::World& world, FrameDriver& driver, std::ostream& out);

    // Runs one line and writes its answer. Blank lines and "#" comments are
    // skipped without an answer.
    CommandOutcome execute(std::string_view line);
    // Runs lines from `in` until it ends, `quit`, the game quits, or (for
    // StopOnError) the first error. Returns the exit status: 0, or 1 after an
    // error that stopped the script.
    int run(std::istream& in, ScriptMode mode);

    // The longest wait one command may ask for.
    static constexpr double MAX_WAIT_SECONDS = 86400;

private:
    CommandOutcome fail(const std::string& why);
    CommandOutcome ok();
    CommandOutcome writeJson(const std::string& json, const std::string& target, const char* command);

    engine::World& world_;
    FrameDriver& driver_;
    std::ostream& out_;
    // Faults of components before the running command, and its name.
    uint64_t faultsBefore_ = 0;
    std::string lastCommand_;
};

// The open scene and the objects that survive scene changes, as one line of JSON.
std::string sceneJson(engine::World& world);
// Every preference key with its type and value, as one line of JSON.
std::string prefsJson();

}  // namespace app
