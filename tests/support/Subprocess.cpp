/*
 * Runs child programs with their three standard streams on pipes, either in one go with runProcess
 * or as a line-by-line talk with ChildProcess. Both start the child with spawn() and collect its
 * exit status with finish(). In ChildProcess, readLine() serves lines from a buffer that fill()
 * tops up, and wait() closes the input, gathers the remaining output and reaps the child. A
 * descriptor of -1 means closed, and the read loops use that as their sign of end of stream.
 */
#include "support/Subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace testing_support {

namespace {

// A safety net only: a healthy child answers in well under a second.
constexpr auto DEADLINE = std::chrono::seconds(120);

// Copies the parent's environment without the names in changes, then adds those that carry a
// value. A change without a value therefore removes the variable: A=1 and B=2 with a valueless
// change for A leaves only B=2.
std::vector<std::string> environmentWith(const std::vector<EnvChange>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        std::string entry(*e);
        std::string name = entry.substr(0, entry.find('='));
        bool changed = false;
        for (auto& c : changes) changed = changed || c.name == name;
        if (!changed) env.push_back(entry);
    }
    for (auto& c : changes)
        if (c.value) env.push_back(c.name + "=" + *c.value);
    return env;
}

pid_t spawn(const std::vector<std::string>& argv, const std::vector<EnvChange>& changes, int& in, int& out, int& err) {
    int pin[2], pout[2], perr[2];
    // Close-on-exec keeps the parent's pipe ends out of the new program. A child holding the write
    // end of its own stdin would never see end of input.
    if (pipe2(pin, O_CLOEXEC) != 0) return -1;
    if (pipe2(pout, O_CLOEXEC) != 0) return -1;
    if (pipe2(perr, O_CLOEXEC) != 0) return -1;
    std::vector<std::string> env = environmentWith(changes);
    // The pointer arrays are built before the fork, so the child allocates nothing between fork
    // and exec. They point into argv and env, which must stay unchanged until then.
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // The copies made by dup2 do not carry the close-on-exec flag, so descriptors 0, 1 and 2
        // stay open in the new program.
        dup2(pin[0], 0);
        dup2(pout[1], 1);
        dup2(perr[1], 2);
        // execve does not search PATH, so the first argument has to be a path to the program. It
        // returns only on failure, and the caller then sees exit code 127.
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    // The parent drops the child's ends. With its own copy of a write end still open, reading
    // would never reach end of file after the child exits.
    close(pin[0]);
    close(pout[1]);
    close(perr[1]);
    in = pin[1];
    out = pout[0];
    err = perr[0];
    return pid;
}

void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Kills first when the time ran out, so that waitpid can return. Exactly one of exitCode and
// signal is then set from the status of a child that has ended.
ProcessResult finish(pid_t pid, bool timedOut) {
    ProcessResult r;
    r.timedOut = timedOut;
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& input,
                         const std::vector<EnvChange>& env) {
    int in = -1, out = -1, err = -1;
    pid_t pid = spawn(argv, env, in, out, err);
    if (pid < 0) return {};
    // With SIGPIPE ignored, writing to a child that has closed its input returns an error instead
    // of ending the test process.
    signal(SIGPIPE, SIG_IGN);
    std::string outText, errText;
    size_t written = 0;
    // Closed at once, so a child that reads its input gets end of file straight away.
    if (input.empty()) closeFd(in);
    auto deadline = std::chrono::steady_clock::now() + DEADLINE;
    bool timedOut = false;
    // The loop ends when both output streams have closed, not when the child exits or the input is
    // used up.
    while (out >= 0 || err >= 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            timedOut = true;
            break;
        }
        pollfd fds[3];
        int n = 0;
        if (out >= 0) fds[n++] = {out, POLLIN, 0};
        if (err >= 0) fds[n++] = {err, POLLIN, 0};
        if (in >= 0) fds[n++] = {in, POLLOUT, 0};
        // The wait is capped at one second so that the deadline is checked again even when the
        // child stays silent.
        if (poll(fds, nfds_t(n), 1000) < 0 && errno != EINTR) break;
        for (int k = 0; k < n; ++k) {
            if (!fds[k].revents) continue;
            if (fds[k].fd == in) {
                ssize_t w = write(in, input.data() + written, input.size() - written);
                if (w > 0) written += size_t(w);
                // A write error means the child no longer reads; the rest of the input is dropped
                // and its output is still collected. Closing after the last byte gives the child
                // its end of file.
                if (w < 0 || written == input.size()) closeFd(in);
                continue;
            }
            char buf[4096];
            ssize_t got = read(fds[k].fd, buf, sizeof buf);
            // The stream is picked by descriptor number, as the slots in fds shift once a stream
            // has closed.
            int& fd = fds[k].fd == out ? out : err;
            std::string& dst = fds[k].fd == out ? outText : errText;
            if (got > 0)
                dst.append(buf, size_t(got));
            else
                closeFd(fd);
        }
    }
    closeFd(in);
    closeFd(out);
    closeFd(err);
    ProcessResult r = finish(pid, timedOut);
    r.out = std::move(outText);
    r.err = std::move(errText);
    return r;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<EnvChange>& env) {
    signal(SIGPIPE, SIG_IGN);
    pid_ = spawn(argv, env, in_, out_, err_);
}

ChildProcess::~ChildProcess() {
    closeFd(in_);
    if (pid_ > 0) {
        int status = 0;
        // WNOHANG returns 0 while the child still runs; only then is it killed, and the second
        // waitpid reaps it so that no zombie is left.
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    closeFd(out_);
    closeFd(err_);
}

ProcessResult ChildProcess::kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    // wait() still gathers what the child printed before it was killed, and reaps it.
    return wait();
}

void ChildProcess::writeLine(const std::string& line) {
    if (in_ < 0) return;
    std::string data = line + "\n";
    size_t done = 0;
    while (done < data.size()) {
        ssize_t w = write(in_, data.data() + done, data.size() - done);
        if (w <= 0) {
            if (errno == EINTR) continue;
            return;
        }
        // A write may take only part of the data, so the loop goes on from the first byte not yet
        // sent.
        done += size_t(w);
    }
}

void ChildProcess::closeInput() { closeFd(in_); }

// Blocks until new stdout text has arrived and returns true; false means that stdout closed, poll
// failed or the deadline passed. Stderr is drained into its own buffer along the way but does not
// end the wait. The deadline starts anew at each call.
bool ChildProcess::fill() {
    auto deadline = std::chrono::steady_clock::now() + DEADLINE;
    while (out_ >= 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd fds[2];
        int n = 0;
        fds[n++] = {out_, POLLIN, 0};
        if (err_ >= 0) fds[n++] = {err_, POLLIN, 0};
        if (poll(fds, nfds_t(n), 1000) < 0 && errno != EINTR) return false;
        bool gotOut = false;
        for (int k = 0; k < n; ++k) {
            if (!fds[k].revents) continue;
            char buf[4096];
            ssize_t got = read(fds[k].fd, buf, sizeof buf);
            bool isOut = fds[k].fd == out_;
            if (got > 0) {
                (isOut ? outBuf_ : errBuf_).append(buf, size_t(got));
                gotOut = gotOut || isOut;
            } else {
                closeFd(isOut ? out_ : err_);
            }
        }
        if (gotOut) return true;
    }
    return false;
}

// Returns a line without its newline and keeps the rest: "a\nb" gives "a" now and leaves "b"
// buffered. When fill() brings nothing more, an unfinished last line is returned once, and after
// that nullopt.
std::optional<std::string> ChildProcess::readLine() {
    for (;;) {
        auto nl = outBuf_.find('\n');
        if (nl != std::string::npos) {
            std::string line = outBuf_.substr(0, nl);
            outBuf_.erase(0, nl + 1);
            return line;
        }
        if (!fill()) {
            if (outBuf_.empty()) return std::nullopt;
            std::string rest = std::move(outBuf_);
            outBuf_.clear();
            return rest;
        }
    }
}

ProcessResult ChildProcess::wait() {
    // Comes before the draining, as a child that reads until end of input would otherwise not
    // finish.
    closeInput();
    while (fill()) {
    }
    while (err_ >= 0) {
        char buf[4096];
        ssize_t got = read(err_, buf, sizeof buf);
        if (got > 0)
            errBuf_.append(buf, size_t(got));
        else
            closeFd(err_);
    }
    // Stdout still open here means that fill() gave up before the stream ended, so the child
    // counts as timed out and is killed.
    ProcessResult r = finish(pid_, out_ >= 0);
    // The child has been reaped and its number may be used again by the system, so the destructor
    // must not signal or wait for it.
    pid_ = -1;
    // Holds only the stdout text that readLine() has not already handed out, whereas err holds
    // everything read from stderr.
    r.out = std::move(outBuf_);
    r.err = std::move(errBuf_);
    return r;
}

}  // namespace testing_support
