#pragma once
// Runs a program (the built trivia binary) for a test: with its own
// environment changes, text on standard input, and its output collected; or
// interactively, a line in and a line out, as a driver of the game would.
//
// Reads are guarded by a generous deadline so a hung child fails the test
// instead of hanging it; no test result depends on how fast the child is.

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

// Sets (or, with no value, removes) one variable in the child's environment.
struct EnvChange {
    std::string name;
    std::optional<std::string> value;
};

struct ProcessResult {
    int exitCode = -1;    // the status passed to exit()
    int signal = 0;       // the signal that ended it, if one did
    bool timedOut = false;
    std::string out, err;
};

// Runs `argv` to the end, with `input` on its standard input.
ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input = "",
                         const std::vector<EnvChange>& env = {});

class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<EnvChange>& env = {});
    ~ChildProcess();  // kills the child if it is still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void writeLine(const std::string& line);
    // The next line of standard output (without "\n"), or nothing at its end.
    std::optional<std::string> readLine();
    void closeInput();
    // Ends the child at once with SIGKILL, as a crash or the system would;
    // the same fields as wait().
    ProcessResult kill();
    // Waits for the end; the same fields as runProcess (out holds what was not read).
    ProcessResult wait();

private:
    bool fill();  // reads more output; false at the end or the deadline
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string outBuf_, errBuf_;
};

}  // namespace testing_support
