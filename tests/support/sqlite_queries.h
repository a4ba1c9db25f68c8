#pragma once
// Straight SQL on a save file, for checks that go around the store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace testing_support {

// First column of the first row.
inline std::string QueryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string result = "<prepare failed>";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return result;
    result = sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "<no row>";
    sqlite3_finalize(stmt);
    return result;
}

inline void Exec(sqlite3* db, const char* sql) {
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
}

}  // namespace testing_support
