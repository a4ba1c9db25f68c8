#pragma once
#include <string>
#include <vector>

#include "api.h"
#include "http_front.h"

namespace server {

struct ServerOptions {
    bool help = false;
    bool verifyChild = false;  // --verify: play the replay on stdin, once
    bool verifyHost = false;   // --verify-host: a worker's host, which the workers start
    std::string db = "sqlite:fairway-server.db";
    HttpConfig http;
    int workers = 0;     // 0: one a core
    int queue = 0;       // 0: eight for each worker
    ApiLimits limits;
};

struct ServerOptionsResult {
    ServerOptions options;
    std::string error;  // one line when the command line is wrong
};

ServerOptionsResult ParseServerOptions(const std::vector<std::string>& args);
std::string ServerUsage();

}  // namespace server
