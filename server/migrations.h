#pragma once
#include <string>
#include <vector>

namespace server {

enum class Dialect { Sqlite, Postgres };

// The schema's steps, numbered from 1; a store applies at start, in order, each step its
// database has not recorded in schema_migrations. A step once shipped is never edited: a change
// is a new step.
struct Migration {
    int number;
    std::vector<std::string> statements;
};

std::vector<Migration> Migrations(Dialect dialect);

}  // namespace server
