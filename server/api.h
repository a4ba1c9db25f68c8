#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "metrics.h"
#include "rate_limiter.h"
#include "store.h"
#include "verifier_pool.h"

namespace server {

struct ApiRequest {
    std::string method, path, body;
    std::map<std::string, std::string> query;
    std::string address;  // the client's, for its rate limit
};

struct ApiResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string route;  // the route's pattern, as /metrics counts it
};

struct ApiLimits {
    double requestsPerSecondPerAddress = 200, requestBurstPerAddress = 400;
    double submissionsPerSecondPerAddress = 2, submissionBurstPerAddress = 20;
    double submissionsPerSecondPerPlayer = 0.5, submissionBurstPerPlayer = 10;
};

// The JSON API under /v1, /healthz and /metrics, apart from HTTP itself: a request in, an
// answer out, so the handlers can be driven (and fuzzed) without a socket. Any input gets an
// answer of 2xx, 4xx or 503 (the database unreachable), never an exception.
class Api {
public:
    Api(Store& store, VerifierPool& pool, Metrics& metrics, ApiLimits limits, std::function<std::int64_t()> unixMs);
    ApiResponse Handle(const ApiRequest& request);

private:
    ApiResponse Route(const ApiRequest& request);
    ApiResponse SubmitScore(const ApiRequest& request);
    ApiResponse RenamePlayer(const ApiRequest& request, const std::string& playerId);
    ApiResponse BoardTop(const ApiRequest& request, const std::string& board);
    ApiResponse BoardAround(const ApiRequest& request, const std::string& board, const std::string& playerId);
    ApiResponse GetReplay(const std::string& id);

    Store& store_;
    VerifierPool& pool_;
    Metrics& metrics_;
    RateLimiter perAddress_, submissionsPerAddress_, submissionsPerPlayer_;
    std::function<std::int64_t()> unixMs_;  // the time now, in milliseconds since 1970
};

}  // namespace server
