/*
 * Runs submitted replays on a fixed set of threads and hands each verdict back through a future.
 * Submit queues a Job with its promise and wakes one thread; Work takes the oldest job, plays it
 * through the thread's own host outside the lock, then fulfils the promise. mutex_ guards queue_,
 * stopping_ and meanSeconds_, which callers and workers share.
 */
#include "verifier_pool.h"

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <sstream>


namespace server {

namespace {

// Far more than the game's own headless speed needs (it plays some 200,000 frames a second),
// so a busy machine does not fail an honest replay.
std::chrono::milliseconds TimeoutFor(std::uint64_t frames) {
    // Five seconds plus one millisecond per five frames: 30,000 frames get 5,000 + 6,000 = 11,000
    // ms.
    return std::chrono::milliseconds(5'000 + static_cast<std::int64_t>(frames / 5));
}

}  // namespace

VerifierPool::VerifierPool(std::string program, int workers, int queueBound)
    : program_(std::move(program)), bound_(static_cast<std::size_t>(std::max(queueBound, 0))) {
    ::signal(SIGPIPE, SIG_IGN);  // a verifier that ended before reading all its input
    // hardware_concurrency() may return 0 when the count is unknown, so at least one worker
    // starts.
    const int n = workers > 0 ? workers : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 0; i < n; ++i) threads_.emplace_back([this] { Work(); });
}

VerifierPool::~VerifierPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& t : threads_) t.join();
    // The workers have been joined, so queue_ needs no lock here. Answering the waiting jobs
    // spares their futures a broken_promise exception.
    for (Job& job : queue_) {
        Verdict stopped;
        stopped.error = "the server is stopping";
        job.done.set_value(std::move(stopped));
    }
}

std::optional<std::future<Verdict>> VerifierPool::Submit(std::vector<std::uint8_t> file, std::uint64_t frames) {
    std::future<Verdict> future;
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || queue_.size() >= bound_) return std::nullopt;
        queue_.push_back(Job{std::move(file), frames, {}});
        // Taken under the lock: once it is released, a worker may pop this job.
        future = queue_.back().done.get_future();
    }
    ready_.notify_one();
    return future;
}

std::size_t VerifierPool::QueueLength() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

int VerifierPool::RetryAfterSeconds() const {
    std::lock_guard lock(mutex_);
    // With a mean of 2 s, 7 waiting and 4 workers: 2 * 8 / 4 = 4 seconds.
    const double wait = meanSeconds_ * static_cast<double>(queue_.size() + 1) / static_cast<double>(threads_.size());
    return std::max(1, static_cast<int>(std::ceil(wait)));
}

void VerifierPool::Work() {
    VerifierHost host(program_);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // Stopping comes before waiting jobs, which are left for the destructor to answer.
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        Verdict v = Play(job, host);
        {
            std::lock_guard lock(mutex_);
            // Failed plays and timeouts count too. A mean of 0.05 and a play of 1.05 s give 0.045
            // + 0.105 = 0.15.
            meanSeconds_ = 0.9 * meanSeconds_ + 0.1 * v.seconds;
        }
        job.done.set_value(std::move(v));
    }
}

Verdict VerifierPool::Play(const Job& job, VerifierHost& host) const {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    const std::string line = host.Play(job.file, TimeoutFor(job.frames), error);
    Verdict v;
    v.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (line.empty()) {
        v.error = error;
        return v;
    }
    if (line.starts_with("error ")) {
        v.error = line.substr(6);
        return v;
    }
    std::istringstream in(line);
    std::string ok;
    int overran = 0;
    unsigned long long frames = 0, fingerprint = 0;
    if (!(in >> ok >> v.result.holes >> v.result.strokes >> frames >> fingerprint >> overran) || ok != "ok") {
        v.error = "the verifier's answer could not be read";
        return v;
    }
    v.result.frames = frames;
    v.result.fingerprint = fingerprint;
    v.overran = overran != 0;
    v.played = true;
    return v;
}

}  // namespace server
