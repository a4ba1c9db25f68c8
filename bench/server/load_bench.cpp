// The leaderboard server under load, on 127.0.0.1 only and bounded in count and time:
//  - board reads sent open-loop at a fixed rate (2,000 a second by default), each timed from
//    when it was due, so a slow answer also counts against the ones queued behind it; beside
//    them, in the same run and at the same rate, /healthz, the server's answer that reads nothing;
//  - verified daily submissions from enough clients to keep every worker busy, beside the
//    same replay played by `fairway-server --verify` alone, one after another on one core.
//   server_load_bench [--reads-per-second N] [--seconds S] [--workers W]
#include <httplib.h>
#include <sodium.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "players.h"
#include "support/temp_dir.h"
#include "../../tests/server/server_process.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::uint8_t> RecordDaily(const testing_support::TempDir& dir) {
    const std::string file = dir.File("daily.fairway");
    const std::string cmd = std::string(FAIRWAY_BINARY) + " --headless --autoplay --daily --skill 0.6 --data-dir " +
                            dir.File("save") + " --record " + file + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return {};
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Body(const std::vector<std::uint8_t>& file) {
    std::string b64(sodium_base64_ENCODED_LEN(file.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(b64.data(), b64.size(), file.data(), file.size(), sodium_base64_VARIANT_ORIGINAL);
    b64.pop_back();
    return nlohmann::json{{"player", server::RandomHex(16)}, {"secret", server::RandomHex(32)}, {"name", "Load"}, {"replay", b64}}.dump();
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

struct OpenLoop {
    std::vector<double> ms;
    int failed = 0;
};

// `rate` requests a second for `seconds`, spread over client threads with a connection each;
// each request's time runs from when it was due.
OpenLoop RunOpenLoop(int port, double rate, double seconds, const std::function<std::string(std::size_t)>& path) {
    constexpr int kClients = 16;
    const std::size_t total = static_cast<std::size_t>(rate * seconds);
    const auto start = Clock::now() + std::chrono::milliseconds(50);
    std::mutex mutex;
    OpenLoop out;
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            std::vector<double> mine;
            int failed = 0;
            for (std::size_t i = static_cast<std::size_t>(c); i < total; i += kClients) {
                const auto due = start + std::chrono::nanoseconds(static_cast<std::int64_t>(1e9 * static_cast<double>(i) / rate));
                std::this_thread::sleep_until(due);
                auto r = client.Get(path(i));
                if (!r || r->status != 200) ++failed;
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
            }
            std::lock_guard lock(mutex);
            out.ms.insert(out.ms.end(), mine.begin(), mine.end());
            out.failed += failed;
        });
    for (auto& t : clients) t.join();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    double rate = 2000, seconds = 5;
    int workers = 4;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--reads-per-second") rate = std::atof(argv[i + 1]);
        else if (a == "--seconds") seconds = std::min(30.0, std::atof(argv[i + 1]));
        else if (a == "--workers") workers = std::max(1, std::atoi(argv[i + 1]));
    }
    if (sodium_init() < 0) return 1;
    testing_support::TempDir dir;
    const std::vector<std::uint8_t> daily = RecordDaily(dir);
    if (daily.empty()) {
        std::fprintf(stderr, "server_load_bench: the game did not record today's course\n");
        return 1;
    }
    server_testing::ServerProcess server({"--db", "sqlite:" + dir.File("load.db"), "--workers", std::to_string(workers),
                                          "--reads-per-second", "1000000", "--submissions-per-second", "100000"});
    if (!server.Started()) {
        std::fprintf(stderr, "server_load_bench: the server did not start\n");
        return 1;
    }

    // The reference: the replay played by the verifier alone, one after another.
    const int alone = 40;
    const auto aloneStart = Clock::now();
    for (int i = 0; i < alone; ++i)
        server::RunChild(FAIRWAY_SERVER_BINARY, {"--verify"}, std::string(daily.begin(), daily.end()), std::chrono::seconds(30));
    const double aloneRate = alone / std::chrono::duration<double>(Clock::now() - aloneStart).count();

    // Submissions: twice as many clients as workers, for at most `seconds` or 2,000 games.
    std::atomic<int> accepted{0}, refused{0}, sent{0};
    const auto subStart = Clock::now();
    const auto subEnd = subStart + std::chrono::duration<double>(seconds);
    std::vector<std::thread> submitters;
    for (int c = 0; c < 2 * workers; ++c)
        submitters.emplace_back([&] {
            httplib::Client client("127.0.0.1", server.Port());
            client.set_read_timeout(60, 0);
            client.set_tcp_nodelay(true);
            while (Clock::now() < subEnd && sent++ < 2000) {
                auto r = client.Post("/v1/scores", Body(daily), "application/json");
                (r && r->status == 201 ? accepted : refused)++;
            }
        });
    for (auto& t : submitters) t.join();
    const double subSeconds = std::chrono::duration<double>(Clock::now() - subStart).count();
    const double subRate = accepted / subSeconds;

    // Reads of the board the submissions filled: its top ten and the rows around its players.
    std::vector<std::string> players;
    {
        const std::string date = [&] {
            const auto now = std::chrono::system_clock::now();
            const std::time_t t = std::chrono::system_clock::to_time_t(now);
            char text[16];
            std::strftime(text, sizeof text, "%Y-%m-%d", std::gmtime(&t));
            return std::string(text);
        }();
        const auto page = nlohmann::json::parse(server.Client().Get("/v1/daily/" + date + "/top?limit=100")->body);
        for (const auto& row : page["rows"]) players.push_back(row["player"]);
        if (players.empty()) {
            std::fprintf(stderr, "server_load_bench: no game was accepted\n");
            return 1;
        }
        const OpenLoop health = RunOpenLoop(server.Port(), rate, seconds, [](std::size_t) { return std::string("/healthz"); });
        const OpenLoop reads = RunOpenLoop(server.Port(), rate, seconds, [&](std::size_t i) {
            return i % 2 ? "/v1/daily/" + date + "/top?limit=10" : "/v1/daily/" + date + "/around/" + players[i % players.size()];
        });
        std::printf("board reads at %.0f a second for %.0f s (%zu rows on the board):\n", rate, seconds,
                    static_cast<std::size_t>(accepted.load()));
        std::printf("  reads     p50 %.2f ms  p99 %.2f ms  max %.2f ms  failed %d of %zu\n", Percentile(reads.ms, 0.5),
                    Percentile(reads.ms, 0.99), Percentile(reads.ms, 1.0), reads.failed, reads.ms.size());
        std::printf("  /healthz  p50 %.2f ms  p99 %.2f ms  max %.2f ms  failed %d of %zu (reference: no database)\n",
                    Percentile(health.ms, 0.5), Percentile(health.ms, 0.99), Percentile(health.ms, 1.0), health.failed,
                    health.ms.size());
    }
    std::printf("verified daily submissions with %d workers for %.1f s: %d accepted, %d refused\n", workers, subSeconds,
                accepted.load(), refused.load());
    std::printf("  %.1f a second, %.1f a second a worker (core)\n", subRate, subRate / workers);
    std::printf("  reference: the verifier alone on one core, %.1f replays a second\n", aloneRate);
    return 0;
}
