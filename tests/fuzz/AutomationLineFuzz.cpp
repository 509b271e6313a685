// Automation script lines, as a script file or a driver sends them: every
// line is answered with "ok" or one "error:" line (or nothing, for blanks
// and comments), and the game goes on. Files are only written in the
// scratch folder, and a wait runs at most a few frames.

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "FuzzSupport.h"
#include "app/Automation.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"

namespace {

class FewFrames : public app::FrameDriver {
public:
    explicit FewFrames(engine::World& w) : world_(w) {}
    void runFrames(long frames) override {
        for (long i = 0; i < std::min(frames, 3L); ++i) world_.step(1.0 / 60.0);
    }
    bool screenshot(const std::string&, std::string& error) override {
        error = "no frames are drawn while fuzzing";
        return false;
    }

private:
    engine::World& world_;
};

// Commands that name a file write it in the scratch folder instead. Blanks
// are those the automation trims, so that no command slips past.
std::string confined(std::string line) {
    static constexpr const char* BLANKS = " \t\r\n";
    for (const char* command : {"screenshot", "dump", "prefs"}) {
        std::string c = command;
        size_t at = line.find_first_not_of(BLANKS);
        if (at == std::string::npos || line.compare(at, c.size(), c) != 0) continue;
        size_t arg = line.find_first_not_of(BLANKS, at + c.size());
        size_t last = line.find_last_not_of(BLANKS);
        if (arg == std::string::npos || (arg == last && line[arg] == '-')) continue;
        line = line.substr(0, arg) + fuzz::scratch() + "/out";
    }
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::World* world = [] {
        fuzz::scratch();
        engine::PlayerPrefs::openInMemory();
        auto* w = new engine::World();
        w->resources().setText("string", "tag\ten\nplay\tPlay\n");
        scenes::registerScenes(*w);
        w->loadSceneImmediate(scenes::MAIN_SCENE);
        return w;
    }();
    static FewFrames driver(*world);
    std::istringstream lines(fuzz::text(data, size));
    std::string line;
    for (int n = 0; n < 16 && std::getline(lines, line); ++n) {
        std::ostringstream out;
        app::Automation automation(*world, driver, out);
        app::CommandOutcome o = automation.execute(confined(line));
        const std::string answer = out.str();
        if (o == app::CommandOutcome::Skipped) {
            if (!answer.empty()) std::abort();
            continue;
        }
        // The answer ends in exactly one "ok" or "error: ..." line.
        size_t last = answer.rfind('\n', answer.size() >= 2 ? answer.size() - 2 : 0);
        std::string tail = answer.substr(last == std::string::npos ? 0 : last + 1);
        bool ok = tail == "ok\n", error = tail.rfind("error: ", 0) == 0;
        if (answer.empty() || answer.back() != '\n' || ok == error) std::abort();
        if ((o == app::CommandOutcome::Error) != error) std::abort();
    }
    return 0;
}
