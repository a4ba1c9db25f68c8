/*
 * Runs a program with the given input, gathers what it writes to its standard output and reports
 * how it ended. One poll loop feeds and drains the two pipes in turn, since writing all the input
 * first could leave both sides waiting on full pipes. Output that has not ended by the deadline
 * gets the child killed, and the child is waited for before the run is returned.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace server {

namespace {

// Owns one descriptor, with -1 for none, so closing twice is harmless. It must not be copied, or
// two owners would close the same number.
struct Fd {
    int fd = -1;
    ~Fd() { Close(); }
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

ChildRun Failed(std::string why) {
    ChildRun run;
    run.error = std::move(why);
    return run;
}

}  // namespace

ChildRun RunChild(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                  std::chrono::milliseconds timeout) {
    ChildRun run;
    int toChild[2], fromChild[2];
    // Close-on-exec keeps these ends out of children started by other threads, where a stray write
    // end would hold back the end of file. The dup2 copies made for this child stay open.
    if (::pipe2(toChild, O_CLOEXEC) != 0) return Failed(std::strerror(errno));
    Fd inRead{toChild[0]}, inWrite{toChild[1]};
    if (::pipe2(fromChild, O_CLOEXEC) != 0) return Failed(std::strerror(errno));
    Fd outRead{fromChild[0]}, outWrite{fromChild[1]};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inRead.fd, 0);
    posix_spawn_file_actions_adddup2(&actions, outWrite.fd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number, so `rc` is read here and not errno.
    if (rc != 0) return Failed(std::string("cannot start the verifier: ") + std::strerror(rc));
    // The child has its own copies. If the parent kept its write end of the output pipe, the read
    // below would never see the end.
    inRead.Close();
    outWrite.Close();

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::size_t written = 0;
    ::fcntl(inWrite.fd, F_SETFL, O_NONBLOCK);
    if (input.empty()) inWrite.Close();
    bool timedOut = false;
    char buffer[4096];
    while (outRead.fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Less than a whole millisecond rounds to 0 and counts as too late. This also keeps a
        // negative time from poll, which would wait without limit.
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd fds[2] = {{outRead.fd, POLLIN, 0}, {inWrite.fd, POLLOUT, 0}};
        const int n = ::poll(fds, inWrite.fd >= 0 ? 2 : 1, static_cast<int>(left.count()));
        // After an interrupted poll both `revents` are still 0, so the turn does nothing and the
        // time left is worked out again.
        if (n < 0 && errno != EINTR) break;
        if (inWrite.fd >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t w = ::write(inWrite.fd, input.data() + written, input.size() - written);
            if (w > 0) written += static_cast<std::size_t>(w);
            // Closing is what tells the child that its input is complete. A full pipe (EAGAIN)
            // only waits for the next turn.
            if (w < 0 && errno != EAGAIN) inWrite.Close();
            else if (written == input.size()) inWrite.Close();
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t r = ::read(outRead.fd, buffer, sizeof buffer);
            if (r > 0) run.out.append(buffer, static_cast<std::size_t>(r));
            else if (r == 0 || errno != EINTR) outRead.Close();
        }
    }
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Asked before the status, or the kill above would be reported as the verifier stopping on a
    // signal.
    if (timedOut) {
        run.error = "the replay took longer than its frames allow";
        return run;
    }
    if (!WIFEXITED(status)) {
        run.error = "the verifier stopped on signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        return run;
    }
    // Finished means it exited by itself, with whatever code; the caller has to look at
    // `exitCode`.
    run.finished = true;
    run.exitCode = WEXITSTATUS(status);
    return run;
}

}  // namespace server
