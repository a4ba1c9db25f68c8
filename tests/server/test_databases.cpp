#include "test_databases.h"

#include <gtest/gtest.h>

#include "pg_cluster.h"

namespace server_testing {

std::string DatabaseFor(const std::string& kind, const testing_support::TempDir& dir) {
    if (kind == "sqlite") return "sqlite:" + dir.File("boards.db");
    std::string whyNot;
    PgCluster* cluster = PgCluster::Shared(whyNot);
    if (!cluster) {
        // Only missing binaries skip; a cluster that would not start is a failure.
        EXPECT_NE(whyNot.find("not installed"), std::string::npos) << whyNot;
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
