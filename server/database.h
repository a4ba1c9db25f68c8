#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "migrations.h"

namespace server {

using Blob = std::vector<std::uint8_t>;
// A bound parameter or a column's value.
using SqlValue = std::variant<std::monostate, std::int64_t, std::string, Blob>;
using SqlRow = std::vector<SqlValue>;

// One database connection as the boards' store uses it; every call throws StoreError on failure.
class Database {
public:
    virtual ~Database() = default;
    virtual Dialect Kind() const = 0;
    // `?` marks each parameter; the rows of the answer.
    virtual std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    // Runs `work` in one transaction that holds the database's write lock from its start;
    // rolled back when `work` throws.
    virtual void Transaction(const std::function<void()>& work) = 0;
    // Held while migrations run, so that two servers starting together apply each step once.
    virtual void LockSchema(const std::function<void()>& work) = 0;
};

std::int64_t AsInt(const SqlValue& v);
std::string AsText(const SqlValue& v);
Blob AsBlob(const SqlValue& v);

}  // namespace server
