#pragma once
// The whole program behind main(): command line, settings, then the window
// or the headless runner. Tests run it in-process with their own streams.
//
// Exit status: 0 when all went well; 1 when start-up failed or a script
// command failed; 2 when a window was asked for and there is no display;
// a command-line mistake gets CLI11's status.

#include <iosfwd>

namespace app {

int runProgram(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
