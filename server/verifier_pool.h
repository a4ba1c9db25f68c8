#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "replay/replay_file.h"
#include "verifier_host.h"

namespace server {

struct Verdict {
    bool played = false;    // the game was played to its end
    replay::Result result;  // what it came to
    bool overran = false;
    std::string error;      // why it could not be played
    double seconds = 0;     // how long the playing took
};

// Plays submitted replays, each in a process of its own (a fork of the worker's host, the
// server's program with --verify-host), on a fixed number of workers, one a core by default. The queue of replays waiting has a
// bound: past it a submission is refused at once, not kept waiting.
class VerifierPool {
public:
    VerifierPool(std::string program, int workers, int queueBound);
    ~VerifierPool();  // lets the workers finish the replays they play; the ones waiting are dropped

    // Nothing when the queue is full.
    std::optional<std::future<Verdict>> Submit(std::vector<std::uint8_t> replayFile, std::uint64_t frames);
    std::size_t QueueLength() const;
    int Workers() const { return static_cast<int>(threads_.size()); }
    // How long a submission refused now should wait before trying again, in whole seconds.
    int RetryAfterSeconds() const;

private:
    struct Job {
        std::vector<std::uint8_t> file;
        std::uint64_t frames;
        std::promise<Verdict> done;
    };
    void Work();
    Verdict Play(const Job& job, VerifierHost& host) const;

    std::string program_;
    std::size_t bound_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    double meanSeconds_ = 0.05;  // the recent mean time a replay takes
    std::vector<std::thread> threads_;
};

}  // namespace server
