/*
 * Keeps running totals behind one mutex and prints them as a Prometheus page. CountRequest and
 * ObserveVerification add to the totals, and Text reads them under the same lock, so its counters
 * belong to one moment; the queue length and worker count come from the caller and are not stored.
 */
#include "metrics.h"

#include <sstream>

namespace server {

void Metrics::CountRequest(const std::string& route, int status) {
    std::lock_guard lock(mutex_);
    // A new pair starts at 0, so a route and status show on the page once they have been counted.
    ++requests_[{route, status}];
}

void Metrics::ObserveVerification(double seconds) {
    std::lock_guard lock(mutex_);
    // Buckets are cumulative: 0.3 s raises those of 0.5, 1, 2, 5 and 10, while 12 s raises none
    // and shows up in +Inf through verifications_.
    for (std::size_t i = 0; i < kBuckets.size(); ++i)
        if (seconds <= kBuckets[i]) ++bucketCounts_[i];
    ++verifications_;
    verificationSeconds_ += seconds;
}

std::string Metrics::Text(std::size_t queueLength, int workers) const {
    std::lock_guard lock(mutex_);
    std::ostringstream out;
    out << "# HELP fairway_requests_total HTTP requests answered, by route and status.\n"
           "# TYPE fairway_requests_total counter\n";
    for (const auto& [key, count] : requests_)
        out << "fairway_requests_total{route=\"" << key.first << "\",status=\"" << key.second << "\"} " << count << "\n";
    out << "# HELP fairway_verification_seconds Time to play a submitted replay.\n"
           "# TYPE fairway_verification_seconds histogram\n";
    for (std::size_t i = 0; i < kBuckets.size(); ++i)
        out << "fairway_verification_seconds_bucket{le=\"" << kBuckets[i] << "\"} " << bucketCounts_[i] << "\n";
    out << "fairway_verification_seconds_bucket{le=\"+Inf\"} " << verifications_ << "\n"
        << "fairway_verification_seconds_sum " << verificationSeconds_ << "\n"
        << "fairway_verification_seconds_count " << verifications_ << "\n"
        << "# HELP fairway_verification_queue_length Replays waiting for a worker.\n"
           "# TYPE fairway_verification_queue_length gauge\n"
        << "fairway_verification_queue_length " << queueLength << "\n"
        << "# HELP fairway_verification_workers Workers playing replays.\n"
           "# TYPE fairway_verification_workers gauge\n"
        << "fairway_verification_workers " << workers << "\n";
    return out.str();
}

}  // namespace server
