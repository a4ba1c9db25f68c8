// fairway-server: the world leaderboard. It plays every submitted replay itself, on a pool of
// worker processes, and keeps only the result it sees.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "api.h"
#include "http_front.h"
#include "players.h"
#include "replay_run.h"
#include "server_options.h"

namespace {

// The program's own file, which the workers start with --verify-host.
std::string OwnProgram() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    path.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return path;
}

std::int64_t UnixMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    const server::ServerOptionsResult parsed = server::ParseServerOptions({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "fairway-server: %s\n", parsed.error.c_str());
        return 2;
    }
    const server::ServerOptions& o = parsed.options;
    if (o.help) {
        std::fputs(server::ServerUsage().c_str(), stdout);
        return 0;
    }
    if (o.verifyChild) return server::RunVerifyChild();
    if (o.verifyHost) return server::RunVerifierHost();
    if (!server::InitCrypto()) {
        std::fprintf(stderr, "fairway-server: libsodium cannot start\n");
        return 1;
    }

    // SIGINT and SIGTERM end the server through a thread of its own, which stops the listener.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<server::Store> store;
    try {
        store = server::OpenStore(o.db);
    } catch (const server::StoreError& e) {
        std::fprintf(stderr, "fairway-server: %s\n", e.what());
        return 1;
    }
    const int workers = o.workers > 0 ? o.workers : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    server::VerifierPool pool(OwnProgram(), workers, o.queue > 0 ? o.queue : 8 * workers);
    server::Metrics metrics;
    server::Api api(*store, pool, metrics, o.limits, UnixMs);

    std::thread stopper([stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server::StopHttp();
    });
    stopper.detach();

    server::HttpConfig http = o.http;
    // Every submission holds a connection's thread while its replay waits and plays.
    http.threads = std::max(http.threads, workers + (o.queue > 0 ? o.queue : 8 * workers) + 16);
    std::string error;
    const bool served = server::ServeHttp(api, http, [&](int port) {
        std::printf("fairway-server: listening on http://%s:%d (%s, %d workers)\n", http.host.c_str(), port, o.db.c_str(), workers);
        std::fflush(stdout);
    }, error);
    if (!served) {
        std::fprintf(stderr, "fairway-server: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
