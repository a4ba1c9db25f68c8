#pragma once
#include <functional>
#include <string>

#include "api.h"

namespace server {

struct HttpConfig {
    std::string host = "127.0.0.1";
    int port = 8080;            // 0: any free port
    std::string staticDir;      // served at / when set: the browser build, from the board's own origin
    bool trustProxy = false;    // the client's address from X-Forwarded-For (behind a TLS proxy)
    int threads = 32;
};

// Serves the API over HTTP until Stop; `listening` is called with the port once it is bound.
// false with the reason when the address cannot be bound.
bool ServeHttp(Api& api, const HttpConfig& config, const std::function<void(int port)>& listening, std::string& error);
// Ends ServeHttp from another thread.
void StopHttp();

}  // namespace server
