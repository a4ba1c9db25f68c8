/*
 * Implements Database on one libpq connection. Query numbers the placeholders, sends the values
 * apart from the SQL, asks for binary results and turns each column into an SqlValue by its type;
 * a failed statement becomes a StoreError. Transaction and LockSchema put their own statements
 * around the caller's work on that same connection. The class has no mutex, and libpq does not
 * allow two threads on one connection at once.
 */
#include "postgres_database.h"

#include <libpq-fe.h>

#include <cstring>
#include <endian.h>

#include "store.h"

namespace server {

namespace {

// The type numbers of PostgreSQL's catalogue the boards' columns have.
constexpr Oid kBoolOid = 16, kByteaOid = 17, kInt8Oid = 20, kInt2Oid = 21, kInt4Oid = 23;

// `?` becomes `$1`, `$2`...: the boards' statements hold no quoted `?`.
std::string Numbered(const std::string& sql) {
    std::string out;
    int n = 0;
    for (char c : sql) {
        // "a = ? AND b = ?" becomes "a = $1 AND b = $2", so the order of the marks is the order of
        // params.
        if (c == '?') out += "$" + std::to_string(++n);
        else out += c;
    }
    return out;
}

class PostgresDatabase : public Database {
public:
    explicit PostgresDatabase(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            // A failed connection is still an object to free, and the destructor does not run when
            // the constructor throws. The message belongs to the connection, so it is copied
            // before PQfinish.
            const std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
            PQfinish(conn_);
            throw StoreError("cannot connect to PostgreSQL: " + Trimmed(why));
        }
        Query("SET client_min_messages = warning", {});
    }
    ~PostgresDatabase() override { PQfinish(conn_); }

    Dialect Kind() const override { return Dialect::Postgres; }

    std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& params) override {
        Reconnect();
        // Every parameter is sent in binary: integers as 64-bit big-endian numbers, text and bytes as they are.
        std::vector<std::string> bytes(params.size());
        // These pointers lead into bytes, which must keep its size and live until PQexecParams
        // returns.
        std::vector<const char*> values(params.size());
        std::vector<int> lengths(params.size()), formats(params.size(), 1);
        // Type 0, kept for text and null, lets the server infer the type from the statement.
        std::vector<Oid> types(params.size(), 0);
        for (std::size_t i = 0; i < params.size(); ++i) {
            const SqlValue& v = params[i];
            if (auto* n = std::get_if<std::int64_t>(&v)) {
                const std::uint64_t be = htobe64(static_cast<std::uint64_t>(*n));
                bytes[i].assign(reinterpret_cast<const char*>(&be), 8);
                types[i] = kInt8Oid;
            } else if (auto* s = std::get_if<std::string>(&v)) {
                bytes[i] = *s;
                // In text format libpq ignores the length and reads up to the closing zero that
                // std::string supplies.
                formats[i] = 0;  // text
            } else if (auto* b = std::get_if<Blob>(&v)) {
                bytes[i].assign(b->begin(), b->end());
                types[i] = kByteaOid;
            }
            // A null pointer means SQL NULL; an empty string or blob keeps a real pointer and so
            // stays distinct from it.
            values[i] = std::holds_alternative<std::monostate>(v) ? nullptr : bytes[i].data();
            lengths[i] = static_cast<int>(bytes[i].size());
        }
        // The last argument asks for binary results, which Column depends on.
        PGresult* res = PQexecParams(conn_, Numbered(sql).c_str(), static_cast<int>(params.size()), types.data(),
                                     values.data(), lengths.data(), formats.data(), 1);
        // Frees the result on each way out, the throws included.
        struct Clear {
            PGresult* r;
            ~Clear() { PQclear(r); }
        } clear{res};
        const ExecStatusType status = PQresultStatus(res);
        // A null res counts as a fatal error, and its reason is then found on the connection.
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            throw StoreError("postgresql: " + Trimmed(res ? PQresultErrorMessage(res) : PQerrorMessage(conn_)));
        std::vector<SqlRow> rows;
        for (int r = 0; r < PQntuples(res); ++r) {
            SqlRow row;
            for (int c = 0; c < PQnfields(res); ++c) row.push_back(Column(res, r, c));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    void Transaction(const std::function<void()>& work) override {
        Query("BEGIN", {});
        try {
            work();
            Query("COMMIT", {});
        } catch (...) {
            // Sent with PQexec, not Query, so that a failing rollback cannot throw and replace the
            // first exception.
            PQclear(PQexec(conn_, "ROLLBACK"));
            throw;
        }
    }

    void LockSchema(const std::function<void()>& work) override {
        // A session lock of its own number: the servers sharing the database take turns.
        Query("SELECT pg_advisory_lock(4629301)", {});
        // A session lock outlives transactions, so work may commit inside it, and both ways out
        // have to release it.
        try {
            work();
        } catch (...) {
            PQclear(PQexec(conn_, "SELECT pg_advisory_unlock(4629301)"));
            throw;
        }
        Query("SELECT pg_advisory_unlock(4629301)", {});
    }

private:
    static std::string Trimmed(std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
        return s;
    }

    // A connection the server lost (the database restarted) is made again before the next statement.
    void Reconnect() {
        // PQstatus asks the server nothing: a lost connection shows once a statement has failed,
        // and the next one reconnects.
        if (PQstatus(conn_) == CONNECTION_OK) return;
        PQreset(conn_);
        if (PQstatus(conn_) != CONNECTION_OK) throw StoreError("postgresql: " + Trimmed(PQerrorMessage(conn_)));
    }

    static SqlValue Column(const PGresult* res, int r, int c) {
        if (PQgetisnull(res, r, c)) return std::monostate{};
        const char* v = PQgetvalue(res, r, c);
        const int len = PQgetlength(res, r, c);
        auto bigEndian = [&](int bytes) {
            std::uint64_t x = 0;
            for (int i = 0; i < bytes; ++i) x = (x << 8) | static_cast<unsigned char>(v[i]);
            // Sign-extended from its width.
            const int shift = 64 - 8 * bytes;
            // The two bytes FF FE give 0xFFFE; shifted up by 48 and back down with the sign, they
            // become -2.
            return static_cast<std::int64_t>(x << shift) >> shift;
        };
        switch (PQftype(res, c)) {
            case kInt8Oid: return bigEndian(8);
            case kInt4Oid: return bigEndian(4);
            case kInt2Oid: return bigEndian(2);
            case kBoolOid: return std::int64_t{len > 0 && v[0] != 0};
            case kByteaOid: return Blob(v, v + len);
            // Right for text, whose binary form is its plain bytes; a column type with another
            // binary form needs a case of its own.
            default: return std::string(v, static_cast<std::size_t>(len));
        }
    }

    PGconn* conn_;
};

}  // namespace

std::unique_ptr<Database> OpenPostgres(const std::string& url) { return std::make_unique<PostgresDatabase>(url); }

}  // namespace server
