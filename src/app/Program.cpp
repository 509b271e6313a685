#include "app/Program.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "app/AppOptions.h"
#include "app/ErrorBox.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "app/ProcessStatics.h"
#include "app/WindowRunner.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "platform/Overlay.h"
#include "platform/Settings.h"

namespace app {

namespace {

constexpr int EXIT_NO_DISPLAY = 2;

// The platform log goes to standard error, never into the automation's
// answers. Headless runs show only failures unless asked to say more.
class LogRoute {
public:
    LogRoute(std::ostream& err, bool everything) {
        previous_ = engine::PlatformLog::setSink([&err, everything](engine::LogChannel c, const std::string& text) {
            if (!everything && (c == engine::LogChannel::Info || c == engine::LogChannel::Warning)) return;
            err << '[' << engine::logChannelName(c) << "] " << text << '\n';
            err.flush();
        });
    }
    ~LogRoute() { engine::PlatformLog::setSink(std::move(previous_)); }
    LogRoute(const LogRoute&) = delete;
    LogRoute& operator=(const LogRoute&) = delete;

private:
    engine::PlatformLog::Sink previous_;
};

// Settings are process-wide; an in-process run leaves them as it found them.
struct SettingsRestore {
    ~SettingsRestore() { platform::Settings::resetCurrent(); }
};

// A locale such as "fr_FR.UTF-8" as the engine names the system language.
std::string systemLanguageOf(const char* locale) {
    std::string_view code = locale ? std::string_view(locale) : std::string_view();
    code = code.substr(0, code.find_first_of("_.@"));
    static constexpr std::pair<std::string_view, const char*> NAMES[] = {
        {"es", "Spanish"}, {"en", "English"}, {"fr", "French"},    {"pt", "Portuguese"}, {"it", "Italian"},
        {"de", "German"},  {"ca", "Catalan"}, {"hu", "Hungarian"}, {"ru", "Russian"},    {"nl", "Dutch"}};
    for (auto& [c, name] : NAMES)
        if (code == c) return name;
    return "English";
}

const char* firstLocale() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return nullptr;
}

}  // namespace

int runProgram(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
    AppOptions options;
    if (int status = parseOptions(argc, argv, options, out, err); status >= 0) return status;
    SettingsRestore restoreSettings;
    // A run inside a process that already ran the game starts as a fresh one.
    resetProcessStatics();
    std::string program = argc > 0 && argv[0] ? argv[0] : "trivia";

    std::string error;
    if (options.version) {
        loadSettings(options, error);  // a broken file still leaves the built-in name and version
        const auto& a = platform::Settings::current().app;
        out << a.productName << ' ' << a.version << '\n';
        return 0;
    }

    const char* verboseEnv = std::getenv("TRIVIA_VERBOSE");
    bool everything = !options.headless || options.verbose || (verboseEnv && *verboseEnv && *verboseEnv != '0');
    LogRoute logs(err, everything);

    if (!loadSettings(options, error)) {
        err << "trivia: " << error << '\n';
        return 1;
    }
    // A folder opens as a stream and reads as no commands at all.
    if (std::error_code ec; !options.script.empty() && options.script != "-" &&
                            std::filesystem::is_directory(options.script, ec)) {
        err << "trivia: the script \"" << options.script << "\" is a folder, not a file of commands\n";
        return 1;
    }

    // The window comes first, so a machine without a display is told so
    // before anything is read or written.
    std::unique_ptr<WindowRunner> window;
    if (!options.headless) {
        window = std::make_unique<WindowRunner>();
        if (!window->open(platform::Settings::current().app.productName, error)) {
            err << "trivia: no display found" << (error.empty() ? "" : " (" + error + ")")
                << "; play headless instead: " << program << " --headless --script -\n";
            return EXIT_NO_DISPLAY;
        }
    } else if (options.script.empty()) {
        err << "trivia: --headless needs --script FILE, or --script - to read commands from standard input\n";
        return 1;
    }

    Game game;
    std::string warning;
    if (!game.boot(options, error, &warning)) {
        err << "trivia: " << error << '\n';
        if (window) showErrorBox(platform::Settings::current().app.productName, error);
        return 1;
    }
    if (!warning.empty()) err << "trivia: " << warning << '\n';

    if (options.headless) {
        platform::Overlay::setPresentation(platform::Presentation::Headless);
        std::ifstream file;
        std::istream* script = &in;
        if (options.script != "-") {
            file.open(options.script);
            if (!file) {
                err << "trivia: cannot read the script \"" << options.script << "\"\n";
                return 1;
            }
            script = &file;
        }
        HeadlessRunner runner(game.world());
        game.openFirstScene();
        ScriptMode mode = options.script == "-" ? ScriptMode::KeepGoing : ScriptMode::StopOnError;
        return runner.run(*script, mode, out);
    }

    platform::Overlay::setPresentation(platform::Presentation::Window);
    // Without a device the game plays on silently (one warning says so).
    engine::Audio::openDevice();
    game.world().app().systemLanguage = systemLanguageOf(firstLocale());
    game.openFirstScene();
    int status = window->run(game.world(), options.script, in, out, err);
    platform::Overlay::setPresentation(platform::Presentation::Headless);
    return status;
}

}  // namespace app
