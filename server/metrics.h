#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace server {

// The server's figures in Prometheus' text format: requests by route and status, the time a
// replay takes to verify, and how many wait.
class Metrics {
public:
    void CountRequest(const std::string& route, int status);
    void ObserveVerification(double seconds);
    // `queueLength` and `workers` are read when the page is made.
    std::string Text(std::size_t queueLength, int workers) const;

private:
    static constexpr std::array<double, 10> kBuckets = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10};
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int>, std::uint64_t> requests_;
    std::array<std::uint64_t, kBuckets.size()> bucketCounts_{};
    std::uint64_t verifications_ = 0;
    double verificationSeconds_ = 0;
};

}  // namespace server
