/*
 * Turns the command line into a ServerOptions in one pass from left to right, stopping at the
 * first argument it cannot use and leaving the reason in the result's error. An option with a
 * value consumes the argument after it, so the loop's index also moves inside the helpers. A
 * repeated option overwrites its earlier value. After an error the options hold what was read up
 * to there, so error has to be looked at first.
 */
#include "server_options.h"

#include <charconv>

namespace server {

namespace {

// The end test refuses trailing text: "80x" fails although 80 was read. The text "nan" parses as a
// number but fails both comparisons, and "inf" fails the upper one.
bool ReadNumber(const std::string& text, double low, double high, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && out >= low && out <= high;
}

}  // namespace

std::string ServerUsage() {
    return "Usage: fairway-server [options]\n"
           "The world leaderboard of Endless Fairway: it plays every submitted replay and keeps the result it sees.\n"
           "  --db URL              sqlite:PATH (default sqlite:fairway-server.db) or postgresql://user@host:port/db\n"
           "  --host ADDRESS        the address to listen on (default 127.0.0.1)\n"
           "  --port N              the port (default 8080; 0: any free one, printed)\n"
           "  --static DIR          also serve this folder at / (the browser build)\n"
           "  --workers N           replays played at once (default: one a core)\n"
           "  --queue N             replays waiting at most; past it 429 (default: eight a worker)\n"
           "  --reads-per-second N  requests an address may make a second (default 200)\n"
           "  --submissions-per-second N  submissions an address may make a second (default 2)\n"
           "  --trust-proxy         the client's address from X-Forwarded-For (behind a TLS proxy)\n"
           "  --help                this text\n";
}

ServerOptionsResult ParseServerOptions(const std::vector<std::string>& args) {
    ServerOptionsResult r;
    ServerOptions& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like: in "--db --help" the database becomes
        // "--help" and no help is shown.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " takes a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // A missing value has its error set by value already, so only a bad number is reported
        // here.
        auto number = [&](double low, double high, double& out) {
            std::string text;
            if (!value(text)) return false;
            if (!ReadNumber(text, low, high, out)) {
                r.error = a + " takes a number from " + std::to_string(static_cast<long long>(low)) + " to " +
                          std::to_string(static_cast<long long>(high)) + ", not '" + text + "'";
                return false;
            }
            return true;
        };
        // The integer options cut off a fraction, and their upper bounds keep the cast within an
        // int.
        double n = 0;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--verify") o.verifyChild = true;
        else if (a == "--verify-host") o.verifyHost = true;
        else if (a == "--trust-proxy") o.http.trustProxy = true;
        else if (a == "--db") { if (!value(o.db)) return r; }
        else if (a == "--host") { if (!value(o.http.host)) return r; }
        else if (a == "--static") { if (!value(o.http.staticDir)) return r; }
        else if (a == "--port") { if (!number(0, 65535, n)) return r; o.http.port = static_cast<int>(n); }
        else if (a == "--workers") { if (!number(1, 256, n)) return r; o.workers = static_cast<int>(n); }
        else if (a == "--queue") { if (!number(1, 100000, n)) return r; o.queue = static_cast<int>(n); }
        else if (a == "--reads-per-second") {
            if (!number(1, 1e6, n)) return r;
            // The burst is two seconds' worth: 50 a second allows 100 at once.
            o.limits.requestsPerSecondPerAddress = n, o.limits.requestBurstPerAddress = 2 * n;
        } else if (a == "--submissions-per-second") {
            if (!number(0.01, 1e5, n)) return r;
            // The burst is ten seconds' worth but at least 10: a rate of 0.5 gives max(10, 5) =
            // 10, a rate of 2 gives 20.
            o.limits.submissionsPerSecondPerAddress = n, o.limits.submissionBurstPerAddress = std::max(10.0, 10 * n);
        } else {
            r.error = "unknown option '" + a + "' (see --help)";
            return r;
        }
    }
    return r;
}

}  // namespace server
