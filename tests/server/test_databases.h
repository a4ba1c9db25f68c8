#pragma once
#include <string>

#include "support/temp_dir.h"

namespace server_testing {

// A fresh database for --db: "sqlite" a file in `dir`, "postgresql" a database on the test
// program's cluster. "" when PostgreSQL's binaries are absent (the test skips, saying so; with
// CI set it fails); a cluster that is there but fails to start fails the test.
std::string DatabaseFor(const std::string& kind, const testing_support::TempDir& dir);
std::string PostgresMissing();

}  // namespace server_testing
