/*
 * Keeps a child process that plays replays, and talks to it over two pipes: a request goes out,
 * one line comes back. Play starts the child when there is none, and on a failed write, a timeout
 * or a closed pipe it ends it, so the next call begins with a new one. A failure returns an empty
 * string with error set. Nothing here locks, so an object serves one call at a time.
 */
#include "verifier_host.h"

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

bool VerifierHost::Start(std::string& error) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies at 0 and 1 lose the close-on-exec flag, so the host keeps them while the original
    // pipe ends close.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program_.c_str()), const_cast<char*>("--verify-host"), nullptr};
    const int rc = posix_spawn(&pid_, program_.c_str(), &actions, nullptr, argv, environ);
    // The child's pipe ends are closed here next: with out[1] still open in this process, a dead
    // host would not show as end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    toHost_ = in[1], fromHost_ = out[0];
    // posix_spawn returns its error number and need not set errno. The pipe ends are stored
    // already, so Close frees them, and a pid_ of -1 keeps it from killing anything.
    if (rc != 0) {
        pid_ = -1;
        Close();
        error = std::string("cannot start the verifier: ") + std::strerror(rc);
        return false;
    }
    return true;
}

void VerifierHost::Close() {
    if (toHost_ >= 0) ::close(toHost_);
    if (fromHost_ >= 0) ::close(fromHost_);
    toHost_ = fromHost_ = -1;
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);  // its fork playing a replay ends by its own alarm
        // Waiting reaps the child, which would otherwise stay as a zombie.
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
    // Half a line from the old host must not run into the new one's first answer.
    pending_.clear();
}

std::string VerifierHost::Play(const std::vector<std::uint8_t>& file, std::chrono::milliseconds timeout, std::string& error) {
    if (pid_ <= 0 && !Start(error)) return "";
    // Always past the timeout and at least 1 for a timeout of 0 or more: 2000 and 2500 ms both
    // give 3.
    const auto seconds = static_cast<std::uint32_t>(timeout.count() / 1000 + 1);
    const auto length = static_cast<std::uint32_t>(file.size());
    std::string request(8, '\0');
    // Lowest byte first on any machine: a length of 300 goes out as 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i) {
        request[i] = static_cast<char>(length >> (8 * i));
        request[4 + i] = static_cast<char>(seconds >> (8 * i));
    }
    request.append(file.begin(), file.end());
    for (std::size_t sent = 0; sent < request.size();) {
        // A pipe may take only part of a large request; the loop goes on from there.
        const ssize_t n = ::write(toHost_, request.data() + sent, request.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "the verifier stopped";
            Close();
            return "";
        }
        sent += static_cast<std::size_t>(n);
    }
    // The host's own alarm ends a long replay; this bound is for a host that hangs.
    const auto deadline = std::chrono::steady_clock::now() + timeout + std::chrono::seconds(5);
    for (;;) {
        if (const auto nl = pending_.find('\n'); nl != std::string::npos) {
            std::string line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd fd{fromHost_, POLLIN, 0};
        // Once the time is up poll is skipped, as a negative timeout would make it wait for ever;
        // ready stays 0, which is reported as a timeout.
        const int ready = left.count() > 0 ? ::poll(&fd, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        char buffer[512];
        const ssize_t n = ready > 0 ? ::read(fromHost_, buffer, sizeof buffer) : -1;
        if (n <= 0) {
            error = ready == 0 ? "the verifier did not answer in time" : "the verifier stopped";
            // After a timeout the host has to go: its late answer would be taken for that of the
            // next request.
            Close();
            return "";
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace server
