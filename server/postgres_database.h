#pragma once
#include <memory>
#include <string>

#include "database.h"

namespace server {

// A PostgreSQL connection through libpq ("postgresql://user@host:port/db").
std::unique_ptr<Database> OpenPostgres(const std::string& url);

}  // namespace server
