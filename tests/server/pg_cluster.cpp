/*
 * Runs one throwaway PostgreSQL cluster for the whole test process. The first call of Shared
 * starts it: Start finds the binaries, clears away clusters of dead processes, then runs initdb
 * and pg_ctl in a new folder under /tmp. Later calls get the same cluster or the same reason for
 * failure. Shell commands go through Run, which drops root first, and the destructor stops the
 * server before deleting its folder.
 */
#include "pg_cluster.h"

#include "free_port.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

namespace server_testing {

namespace {

namespace fs = std::filesystem;

// The binaries of Debian's newest PostgreSQL, or PG_BIN when it is set.
std::string FindBinaries() {
    if (const char* bin = std::getenv("PG_BIN")) return bin;
    std::string best;
    std::error_code ec;
    // With an error code, a missing folder gives an empty loop instead of an exception; the empty
    // result then makes Start report that the binaries are not installed.
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(entry.path() / "bin" / "initdb") && entry.path().string() > best) best = entry.path().string();
    return best.empty() ? "" : best + "/bin";
}


// A test process that crashed or was killed never stopped its cluster: stop and remove those
// whose owner is gone, so that a machine running the tests again and again keeps no postmasters.
void SweepOrphans(const std::string& bin, const std::function<int(const std::string&)>& run) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/tmp", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("fairway-pg-", 0) != 0) continue;
        pid_t owner = 0;
        std::ifstream(entry.path() / "owner.pid") >> owner;
        // An absent or unreadable owner.pid leaves 0, and such a folder is left alone. Signal 0
        // only probes: just ESRCH proves the owner gone, since EPERM means it lives under another
        // user.
        if (owner <= 0 || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
        run(bin + "/pg_ctl -D " + entry.path().string() + "/data -m immediate -w stop >/dev/null 2>&1");
        fs::remove_all(entry.path(), ec);
    }
}

}  // namespace

PgCluster* PgCluster::Shared(std::string& whyNot) {
    static std::mutex mutex;
    static std::unique_ptr<PgCluster> cluster;
    static std::string failed;
    std::lock_guard lock(mutex);
    // A failed start is remembered in `failed` and not tried again, so later callers get the
    // reason at once.
    if (!cluster && failed.empty()) {
        std::unique_ptr<PgCluster> c(new PgCluster);
        if (c->Start(failed)) cluster = std::move(c);
    }
    whyNot = failed;
    return cluster.get();
}

bool PgCluster::Start(std::string& whyNot) {
    bin_ = FindBinaries();
    if (bin_.empty()) {
        whyNot = "PostgreSQL's server binaries (initdb, pg_ctl) are not installed: apt-get install postgresql";
        return false;
    }
    SweepOrphans(bin_, [this](const std::string& command) { return Run(command); });
    char pattern[] = "/tmp/fairway-pg-XXXXXX";
    // mkdtemp fills in the X's in place, so dir_ is set only afterwards; while it is empty the
    // destructor deletes nothing. The comma in the return stores the reason and then yields false.
    if (!::mkdtemp(pattern)) return whyNot = "no temporary folder", false;
    dir_ = pattern;
    // Written before any server runs, so that a later sweep can tell whose folder this is even if
    // this process is killed during initdb.
    std::ofstream(dir_ + "/owner.pid") << ::getpid();
    if (::geteuid() == 0 && ::chown(dir_.c_str(), 65534, 65534) != 0) return whyNot = "cannot hand the folder to nobody", false;
    port_ = FreePort();
    if (Run(bin_ + "/initdb -D " + dir_ + "/data -U fairway --auth=trust -E UTF8 --no-sync >" + dir_ + "/initdb.log 2>&1") != 0)
        return whyNot = "initdb failed (" + dir_ + "/initdb.log)", false;
    // fsync stays on: the tests kill servers and expect what was committed to be there.
    const std::string options = "-h 127.0.0.1 -p " + std::to_string(port_) + " -k " + dir_;
    if (Run(bin_ + "/pg_ctl -D " + dir_ + "/data -l " + dir_ + "/server.log -w -t 120 -o '" + options + "' start >/dev/null 2>&1") != 0)
        return whyNot = "pg_ctl could not start the cluster (" + dir_ + "/server.log)", false;
    started_ = true;
    return true;
}

int PgCluster::Run(const std::string& command) const {
    // The inner sh opens the redirections as the unprivileged user too. The command sits in double
    // quotes, so it may contain single quotes, as Start's options do, but no double ones.
    const std::string as = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    return std::system((as + "sh -c \"" + command + "\"").c_str());
}

std::string PgCluster::NewDatabase() {
    const std::string name = "boards" + std::to_string(++databases_);
    Run(bin_ + "/createdb -h 127.0.0.1 -p " + std::to_string(port_) + " -U fairway " + name);
    return "postgresql://fairway@127.0.0.1:" + std::to_string(port_) + "/" + name;
}

PgCluster::~PgCluster() {
    // Immediate mode skips the shutdown checkpoint, as the data is about to be deleted; -w waits
    // until the server has ended.
    if (started_) Run(bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop >/dev/null 2>&1");
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

}  // namespace server_testing
