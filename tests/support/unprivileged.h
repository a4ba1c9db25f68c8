#pragma once
// Runs a check in a child process as a user who may not write a file of mode 0444: root may write
// any file, so as root the child turns into "nobody" (65534) after the directory is handed to it;
// any other user already is such a user. The check returns what went wrong ("" when all is well);
// it must not use gtest itself, since it runs in the child.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

// What a check in the child found, line by line.
class Findings {
public:
    void Expect(bool ok, const std::string& what) {
        if (!ok) text_ += what + "\n";
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

struct UnprivilegedRun {
    bool ran = false;      // false when the child could not give up root (the reason is in failures)
    std::string failures;  // what the check returned, or why it could not run
};

inline UnprivilegedRun RunAsUnprivilegedUser(const std::string& dir, const std::function<std::string()>& check) {
    constexpr uid_t kNobody = 65534;
    UnprivilegedRun run;
    const bool root = geteuid() == 0;
    if (root) {
        std::error_code ec;
        if (chown(dir.c_str(), kNobody, kNobody) != 0) return {false, "cannot hand the directory to nobody"};
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
            if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) return {false, "cannot hand a file to nobody"};
    }
    int fds[2];
    if (pipe(fds) != 0) return {false, "no pipe"};
    const pid_t child = fork();
    if (child < 0) return {false, "no fork"};
    if (child == 0) {
        close(fds[0]);
        std::string result;
        int status = 0;
        if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            result = "cannot become nobody";
            status = 77;
        } else {
            result = check();
        }
        for (size_t sent = 0; sent < result.size();) {
            const ssize_t n = write(fds[1], result.data() + sent, result.size() - sent);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        _exit(status);
    }
    close(fds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) run.failures.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return run;  // could not give up root
    run.ran = true;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        run.failures += "\nthe check did not finish, wait status " + std::to_string(status);
    return run;
}

}  // namespace testing_support
