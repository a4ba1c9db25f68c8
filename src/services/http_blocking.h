#pragma once
#include <chrono>
#include <string>

namespace services {

struct HttpAnswer {
    int status = 0;     // 0: no answer (no network, no server, a timeout)
    std::string body;
};

// One blocking HTTP/1.1 request ("GET", or "POST" with a JSON body) to "http://host:port" and a
// path; plain HTTP only, for a server on this machine or behind a TLS proxy's local side. Off
// the frame's thread only (HttpCall runs it so); the desktop's alone, the browser has fetch.
HttpAnswer BlockingRequest(const std::string& method, const std::string& url, const std::string& path,
                           const std::string& body, std::chrono::milliseconds timeout);

}  // namespace services
