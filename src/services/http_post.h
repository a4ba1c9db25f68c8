#pragma once
#include <chrono>
#include <string>

namespace services {

struct HttpAnswer {
    int status = 0;     // 0: no answer (no network, no server, a timeout)
    std::string body;
};

// One blocking HTTP/1.1 POST of a JSON body to "http://host:port/path"; plain HTTP only, for
// a server on this machine or behind a TLS proxy's local side. Call it off the frame's thread.
HttpAnswer PostJson(const std::string& url, const std::string& path, const std::string& body,
                    std::chrono::milliseconds timeout);

}  // namespace services
