#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace server {

struct ChildRun {
    bool finished = false;  // exited by itself in time (else killed, or not started)
    int exitCode = -1;
    std::string out;        // its stdout
    std::string error;      // why it did not finish
};

// Runs `program args...` with `input` on its stdin and its stdout read back; killed (SIGKILL)
// when it has not ended within `timeout`. Its stderr is dropped.
ChildRun RunChild(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                  std::chrono::milliseconds timeout);

}  // namespace server
