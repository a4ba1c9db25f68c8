/*
 * Chooses the database by the URL's prefix and wraps its connection in an SqlStore; an unknown
 * prefix throws StoreError.
 */
#include "postgres_database.h"
#include "sql_store.h"
#include "sqlite_database.h"

namespace server {

std::unique_ptr<Store> OpenStore(const std::string& url) {
    // Drops the 7 characters of "sqlite:", leaving the path.
    if (url.starts_with("sqlite:")) return std::make_unique<SqlStore>(OpenSqlite(url.substr(7)));
    if (url.starts_with("postgresql://") || url.starts_with("postgres://"))
        return std::make_unique<SqlStore>(OpenPostgres(url));
    throw StoreError("the database is sqlite:PATH or postgresql://...; not '" + url + "'");
}

}  // namespace server
