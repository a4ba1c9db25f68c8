#pragma once
// A PostgreSQL cluster of the test program's own: made with initdb in a temporary folder and
// started with pg_ctl on 127.0.0.1 at a free port, stopped at the program's end. As root the
// cluster belongs to "nobody" (PostgreSQL refuses to run as root).
#include <string>

namespace server_testing {

class PgCluster {
public:
    // The program's cluster, started on first use; nullptr with the reason when it cannot be.
    static PgCluster* Shared(std::string& whyNot);
    // A fresh, empty database on it: its URL for --db.
    std::string NewDatabase();
    ~PgCluster();

private:
    PgCluster() = default;
    bool Start(std::string& whyNot);
    int Run(const std::string& command) const;  // as the cluster's owner

    std::string bin_, dir_;
    int port_ = 0;
    int databases_ = 0;
    bool started_ = false;
};

}  // namespace server_testing
