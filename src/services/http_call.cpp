/*
 * Starts a request in the constructor and keeps its outcome in a Shared block that both the
 * HttpCall and the running request hold. On the desktop a worker thread runs BlockingRequest and
 * publishes the answer under the mutex; in the browser the fetch callback fills it in. Done()
 * turns true only after the answer is stored, so a caller polls Done() and then reads Answer().
 * Destroying the call does not cancel the request.
 */
#include "services/http_call.h"

#include <mutex>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#endif

namespace services {

struct HttpCall::Shared {
    std::mutex mutex;
    bool done = false;
    HttpAnswer answer;
    std::string body;  // kept until sent
#ifndef __EMSCRIPTEN__
    std::thread worker;
#endif
};

#ifdef __EMSCRIPTEN__

namespace {

// Called between frames with the finished fetch (success or not): a status of 0 is no answer.
void Finished(emscripten_fetch_t* fetch) {
    // userData is the heap-allocated shared_ptr made in the constructor. This callback owns it,
    // and deleting it frees the state if the HttpCall has already gone.
    auto* shared = static_cast<std::shared_ptr<HttpCall::Shared>*>(fetch->userData);
    (*shared)->answer.status = fetch->status;
    if (fetch->data && fetch->numBytes > 0) (*shared)->answer.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    (*shared)->done = true;
    delete shared;
    // Closing releases the fetched data, so the body is copied out first.
    emscripten_fetch_close(fetch);
}

}  // namespace

EM_JS(char*, FairwayPageOrigin, (), {
    var origin = (typeof location !== 'undefined' && /^https?:/.test(location.protocol)) ? location.origin : '';
    var size = lengthBytesUTF8(origin) + 1;
    var text = _malloc(size);
    stringToUTF8(origin, text, size);
    return text;
});

std::string PageOrigin() {
    char* origin = FairwayPageOrigin();
    std::string out = origin ? origin : "";
    // The script allocated the text with _malloc, so it is freed here once copied.
    free(origin);
    return out;
}

HttpCall::HttpCall(const std::string& serverUrl, const std::string& path, std::string body, std::chrono::milliseconds timeout)
    : shared_(std::make_shared<Shared>()) {
    shared_->body = std::move(body);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, shared_->body.empty() ? "GET" : "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Names and values alternate, and the nullptr ends the list.
    static const char* const kJsonHeaders[] = {"Content-Type", "application/json", nullptr};
    if (!shared_->body.empty()) {
        attr.requestHeaders = kJsonHeaders;
        // This points into the shared body, which the shared_ptr in userData keeps alive until
        // Finished runs.
        attr.requestData = shared_->body.data();
        attr.requestDataSize = shared_->body.size();
    }
    attr.timeoutMSecs = static_cast<unsigned long>(timeout.count());
    attr.userData = new std::shared_ptr<Shared>(shared_);
    attr.onsuccess = Finished;
    attr.onerror = Finished;
    emscripten_fetch(&attr, (serverUrl + path).c_str());
}

HttpCall::~HttpCall() = default;  // a fetch still under way keeps the shared state alive

bool HttpCall::Done() const { return shared_->done; }

HttpAnswer HttpCall::Answer() const { return shared_->done ? shared_->answer : HttpAnswer{}; }

void HttpCall::Wait() {}

#else

std::string PageOrigin() { return ""; }

HttpCall::HttpCall(const std::string& serverUrl, const std::string& path, std::string body, std::chrono::milliseconds timeout)
    : shared_(std::make_shared<Shared>()) {
    shared_->body = std::move(body);
    // The thread holds the shared state: a call dropped early leaves it to finish on its own.
    shared_->worker = std::thread([shared = shared_, serverUrl, path, timeout] {
        HttpAnswer answer = BlockingRequest(shared->body.empty() ? "GET" : "POST", serverUrl, path, shared->body, timeout);
        // Locked only once the request has returned, so Done() on the frame's thread does not wait
        // for the network.
        std::lock_guard lock(shared->mutex);
        shared->answer = std::move(answer);
        shared->done = true;
    });
}

HttpCall::~HttpCall() {
    // Destroying a joinable std::thread ends the program, so a worker that was not joined by
    // Wait() is let go here.
    if (shared_->worker.joinable()) shared_->worker.detach();
}

bool HttpCall::Done() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->done;
}

HttpAnswer HttpCall::Answer() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->done ? shared_->answer : HttpAnswer{};
}

void HttpCall::Wait() {
    if (shared_->worker.joinable()) shared_->worker.join();
}

#endif

}  // namespace services
