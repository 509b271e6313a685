/*
 * Binds every command-line option to a field of AppOptions, which CLI11 fills in during the parse,
 * so an option not given leaves the struct's default in place.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace app {

int parseOptions(int argc, const char* const* argv, AppOptions& options, std::ostream& out, std::ostream& err) {
    CLI::App cli{"Trivia: a multiple-choice quiz in ten languages.\n"
                 "Plays in a phone-shaped window, or headless from automation commands.",
                 "trivia"};
    // The check runs only on a value that was given: leaving the option out keeps dataDir empty,
    // while an explicit empty string fails the parse. A validator reports failure by returning a
    // non-empty text.
    cli.add_option("--data-dir", options.dataDir,
                   "Private data folder (saves, installed question banks); "
                   "default $XDG_DATA_HOME/<company>/<product> or ~/.local/share/<company>/<product>")
        ->option_text("DIR")
        // An empty value would quietly mean the player's own save folder.
        ->check(CLI::Validator(
            [](std::string& dir) { return dir.empty() ? std::string("an empty folder name is not a folder") : ""; },
            "DIR"));
    cli.add_flag("--headless", options.headless, "Play without a window, on a simulated clock");
    cli.add_option("--script", options.script,
                   "Automation commands to run, one a line: a FILE, or - to read them from standard input")
        ->option_text("FILE|-");
    cli.add_option("--platform", options.platform, "The platform the game believes it runs on")
        ->check(CLI::IsMember({"desktop", "android", "ios"}))
        ->option_text("desktop|android|ios");
    cli.add_option("--settings", options.settingsFile, "Settings file (default resources/settings.toml)")
        ->option_text("FILE");
    cli.add_flag("--verbose", options.verbose, "Show the platform log on standard error in headless runs too");
    cli.add_flag("--version", options.version, "Print the product name and version");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError: exit prints it on out and gives 0. A
        // real error goes to err with a positive status, so neither can be mistaken for -1.
        return cli.exit(e, out, err);
    }
    return -1;
}

}  // namespace app
