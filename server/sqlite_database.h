#pragma once
#include <memory>
#include <string>

#include "database.h"

namespace server {

// One SQLite file in write-ahead-log mode; every commit reaches the disk before it returns.
std::unique_ptr<Database> OpenSqlite(const std::string& path);

}  // namespace server
