#include "test_databases.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "pg_cluster.h"

namespace server_testing {

std::string DatabaseFor(const std::string& kind, const testing_support::TempDir& dir) {
    if (kind == "sqlite") return "sqlite:" + dir.File("boards.db");
    std::string whyNot;
    PgCluster* cluster = PgCluster::Shared(whyNot);
    if (!cluster) {
        // Only missing binaries skip, and not in CI, which installs them; a cluster that would
        // not start is a failure.
        EXPECT_NE(whyNot.find("not installed"), std::string::npos) << whyNot;
        if (std::getenv("CI")) ADD_FAILURE() << whyNot << " (CI installs them: scripts/install-deps --test)";
        return "";
    }
    return cluster->NewDatabase();
}

std::string PostgresMissing() {
    std::string whyNot;
    PgCluster::Shared(whyNot);
    return "skipped: " + whyNot;
}

}  // namespace server_testing
