#pragma once
// The command line of the program.

#include <iosfwd>
#include <string>

namespace app {

struct AppOptions {
    std::string dataDir;       // empty: the user's data folder for the game
    bool headless = false;
    std::string script;        // a file, "-" for standard input, empty for none
    std::string platform;      // "desktop", "android", "ios"; empty: from the settings
    std::string settingsFile;  // empty: resources/settings.toml, else the built-in copy
    bool verbose = false;      // platform log lines on standard error in headless runs too
    bool version = false;
};

// Reads the command line into `options`. Returns -1 to go on, or the exit
// status when the program should stop now (--help printed: 0; a bad option
// explained on `err`: non-zero).
int parseOptions(int argc, const char* const* argv, AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
