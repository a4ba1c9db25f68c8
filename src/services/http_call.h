#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "services/http_blocking.h"

namespace services {

// One HTTP request under way, started without waiting: on the desktop on a thread of its own,
// in the browser with the page's fetch (answered between frames). A frame asks Done() and
// takes the answer once there; dropping the call before then leaves its answer unread.
class HttpCall {
public:
    // GET when `body` is empty, else a POST of the JSON `body`. `serverUrl` is
    // "http://host:port"; in the browser it may be "" for the page's own origin.
    HttpCall(const std::string& serverUrl, const std::string& path, std::string body, std::chrono::milliseconds timeout);
    ~HttpCall();
    HttpCall(const HttpCall&) = delete;
    HttpCall& operator=(const HttpCall&) = delete;

    bool Done() const;
    // The answer once Done(); status 0 while under way or when no server answered.
    HttpAnswer Answer() const;
    // Waits for the answer (on the desktop; the browser's answers come only between frames).
    void Wait();

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

// The address of the page the game was loaded from ("https://host"), "" outside a browser.
std::string PageOrigin();

}  // namespace services
