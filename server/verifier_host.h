#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace server {

// A worker's host process (`fairway-server --verify-host`), started on first use and started
// again after it failed; it plays each replay in a fork of itself.
class VerifierHost {
public:
    explicit VerifierHost(std::string program) : program_(std::move(program)) {}
    ~VerifierHost() { Close(); }
    VerifierHost(const VerifierHost&) = delete;
    VerifierHost& operator=(const VerifierHost&) = delete;

    // The host's answer line for the replay ("ok ..." or "error ..."); "" when the host failed
    // or did not answer within `timeout` (it is then ended, and `error` says why).
    std::string Play(const std::vector<std::uint8_t>& file, std::chrono::milliseconds timeout, std::string& error);

private:
    bool Start(std::string& error);
    void Close();

    std::string program_;
    pid_t pid_ = -1;
    int toHost_ = -1, fromHost_ = -1;
    std::string pending_;  // read past the last answer line
};

}  // namespace server
