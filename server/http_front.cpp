/*
 * Puts the Api behind cpp-httplib: a GET, POST or PUT that no static file answers becomes an
 * ApiRequest, and the ApiResponse is copied back as status, headers and body. ServeHttp sets the
 * server up, binds the address, reports the port and then blocks in the listener until StopHttp,
 * called from another thread, stops it through a shared atomic pointer. With a static folder set,
 * a check ahead of routing answers 404 to paths that are neither the API's nor the page's.
 */
#include "http_front.h"

#include "page_files.h"

#include <httplib.h>

#include <atomic>

namespace server {

namespace {

// Points at the server on ServeHttp's own stack, so it must be null again before that function
// returns.
std::atomic<httplib::Server*> running{nullptr};

// The client's address: the proxy's last hop, when one is trusted to add it.
std::string ClientAddress(const httplib::Request& req, bool trustProxy) {
    if (trustProxy && req.has_header("X-Forwarded-For")) {
        const std::string chain = req.get_header_value("X-Forwarded-For");
        // Earlier entries may come from the client itself, so the part after the last comma
        // counts: "a, b" gives "b". A blank last part is erased whole and falls back to the
        // socket's address.
        const std::size_t comma = chain.rfind(',');
        std::string last = comma == std::string::npos ? chain : chain.substr(comma + 1);
        last.erase(0, last.find_first_not_of(' '));
        if (!last.empty()) return last;
    }
    return req.remote_addr;
}

}  // namespace

bool ServeHttp(Api& api, const HttpConfig& config, const std::function<void(int)>& listening, std::string& error) {
    httplib::Server http;
    const int threads = config.threads;
    // httplib owns and deletes the pool. A thread stays with its connection, so this count bounds
    // the connections served at once.
    http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    http.set_payload_max_length(64 * 1024);  // answered 413 before the body is read
    http.set_read_timeout(10, 0);
    http.set_write_timeout(10, 0);
    http.set_keep_alive_max_count(1000);
    http.set_tcp_nodelay(true);  // small answers go out at once, not after the peer's delayed ack
    if (!config.staticDir.empty() && !http.set_mount_point("/", config.staticDir)) {
        error = "cannot serve " + config.staticDir + ": not a folder";
        return false;
    }
    if (!config.staticDir.empty()) {
        // The folder is the web build's own: its makefiles and cache stay unserved.
        http.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
            const bool api = req.path.rfind("/v1/", 0) == 0 || req.path == "/healthz" || req.path == "/metrics";
            // Unhandled lets httplib go on to the static files and the handlers below; Handled
            // ends the request here.
            if (api || IsPageFile(req.path)) return httplib::Server::HandlerResponse::Unhandled;
            res.status = 404;
            res.set_content("{\"error\":\"no such page\"}", "application/json");
            return httplib::Server::HandlerResponse::Handled;
        });
    }
    http.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
    http.set_file_extension_and_mimetype_mapping("webmanifest", "application/manifest+json");
    http.set_file_extension_and_mimetype_mapping("mjs", "text/javascript");

    // Runs on the pool's threads, so api.Handle is called concurrently. The references hold
    // because ServeHttp does not return before the listener ends.
    auto handle = [&api, &config](const httplib::Request& req, httplib::Response& res) {
        ApiRequest request{req.method, req.path, req.body, {}, ClientAddress(req, config.trustProxy)};
        for (const auto& [key, value] : req.params) request.query.emplace(key, value);
        const ApiResponse answer = api.Handle(request);
        res.status = answer.status;
        bool cacheSaid = false;
        for (const auto& [name, value] : answer.headers) {
            res.set_header(name, value);
            cacheSaid = cacheSaid || name == "Cache-Control";
        }
        if (!cacheSaid) res.set_header("Cache-Control", "no-store");  // the boards change all the time
        res.set_content(answer.body, answer.contentType);
    };
    http.Get(".*", handle);
    http.Post(".*", handle);
    http.Put(".*", handle);
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content("{\"error\":\"the server failed\"}", "application/json");
    });

    // Port 0 yields the number the system chose, a fixed port yields itself, and -1 stands for a
    // failed bind.
    const int port = config.port == 0 ? http.bind_to_any_port(config.host) : (http.bind_to_port(config.host, config.port) ? config.port : -1);
    if (port < 0) {
        error = "cannot listen on " + config.host + ":" + std::to_string(config.port);
        return false;
    }
    running = &http;
    listening(port);
    http.listen_after_bind();
    running = nullptr;
    return true;
}

void StopHttp() {
    if (httplib::Server* s = running.load()) s->stop();
}

}  // namespace server
