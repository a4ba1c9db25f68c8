/*
 * Keeps players, their games and the boards through SQL statements over one Database connection.
 * Each public method of the store holds the mutex while it uses the connection, so threads take
 * turns; the constructor migrates without it, as no other thread has the object yet. Adding a
 * score or a player takes several statements, which run in one transaction. Ranks are not written
 * with a score: they are worked out as rows are read.
 */
#include "sql_store.h"

#include <algorithm>
#include <chrono>

#include "board_sql.h"

namespace server {

namespace {

// Wall-clock time, because the value is stored and has to keep its meaning after a restart, which
// a steady clock's would not.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A row of FAIRWAY_BOARD_ROW's columns.
BoardRow ReadBoardRow(const SqlRow& r) {
    // Columns are read by position, so a change to their order in the SQL has to be made here too.
    BoardRow row;
    row.rankKey = AsInt(r.at(0));
    row.atMs = AsInt(r.at(1));
    row.playerId = AsText(r.at(2));
    row.name = AsText(r.at(3));
    row.holes = static_cast<std::uint32_t>(AsInt(r.at(4)));
    row.strokes = static_cast<std::uint32_t>(AsInt(r.at(5)));
    row.scoreId = AsInt(r.at(6));
    return row;
}

}  // namespace

// Nothing is converted: NULL, or a number held as text, throws instead of passing as 0.
std::int64_t AsInt(const SqlValue& v) {
    if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
    throw StoreError("the database answered with a value of another type");
}
std::string AsText(const SqlValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    throw StoreError("the database answered with a value of another type");
}
Blob AsBlob(const SqlValue& v) {
    if (auto* b = std::get_if<Blob>(&v)) return *b;
    // An empty vector's data may be a null pointer, which SQLite binds as NULL, so NULL has to
    // read back as an empty blob.
    if (std::holds_alternative<std::monostate>(v)) return {};
    throw StoreError("the database answered with a value of another type");
}

// A failed migration throws out of the constructor, so a store that exists has its schema.
SqlStore::SqlStore(std::unique_ptr<Database> db) : db_(std::move(db)) { Migrate(); }

void SqlStore::Migrate() {
    // The lock spans the whole list, but each step commits by itself: when the third fails, the
    // first two stay and the next start goes on from the third.
    db_->LockSchema([&] {
        db_->Query(sql::kCreateMigrationTable);
        for (const Migration& m : Migrations(db_->Kind())) {
            // The return in this lambda skips one step only; the loop goes on to the next
            // migration.
            db_->Transaction([&] {
                // Read inside the step's transaction: another server may have applied it meanwhile.
                for (const SqlRow& r : db_->Query(sql::kAppliedMigrations))
                    if (AsInt(r.at(0)) == m.number) return;
                for (const std::string& s : m.statements) db_->Query(s);
                // Recorded in the step's own transaction, so its changes and its number are kept
                // or dropped together.
                db_->Query(sql::kRecordMigration, {std::int64_t{m.number}, NowMs()});
            });
        }
    });
}

int SqlStore::SchemaVersion() {
    std::lock_guard lock(mutex_);
    int latest = 0;
    for (const SqlRow& r : db_->Query(sql::kAppliedMigrations)) latest = std::max(latest, static_cast<int>(AsInt(r.at(0))));
    return latest;
}

std::optional<PlayerRecord> SqlStore::FindPlayer(const std::string& id) {
    std::lock_guard lock(mutex_);
    const auto rows = db_->Query(sql::kFindPlayer, {id});
    if (rows.empty()) return std::nullopt;
    return PlayerRecord{AsText(rows[0].at(0)), AsText(rows[0].at(1)), AsBlob(rows[0].at(2)), AsBlob(rows[0].at(3))};
}

bool SqlStore::CreatePlayer(const PlayerRecord& p) {
    std::lock_guard lock(mutex_);
    bool made = false;
    db_->Transaction([&] {
        db_->Query(sql::kCreatePlayer, {p.id, p.name, p.salt, p.secretHash, NowMs()});
        // Made by this statement when its stored hash is this one.
        const auto rows = db_->Query(sql::kFindPlayer, {p.id});
        // Another hash under this id means the player is someone else's, and made stays false. A
        // record stored before with the same id and hash counts as made.
        made = !rows.empty() && AsBlob(rows[0].at(3)) == p.secretHash;
    });
    return made;
}

void SqlStore::RenamePlayer(const std::string& id, const std::string& name) {
    std::lock_guard lock(mutex_);
    db_->Query(sql::kRenamePlayer, {name, id});
}

std::int64_t SqlStore::AddScore(const NewScore& s) {
    std::lock_guard lock(mutex_);
    std::int64_t id = 0;
    db_->Transaction([&] {
        const auto rows = db_->Query(sql::kInsertScore, {s.board, s.playerId, s.rankKey, std::int64_t{s.holes},
                                                         std::int64_t{s.strokes}, static_cast<std::int64_t>(s.frames),
                                                         s.atMs, s.replay});
        id = AsInt(rows.at(0).at(0));
        // Run for every game; the statement decides whether it replaces the player's best. If it
        // fails, the inserted game is taken back with it.
        db_->Query(sql::kUpsertBest, {s.board, s.playerId, id, s.rankKey, s.atMs});
    });
    return id;
}

std::vector<BoardRow> SqlStore::Top(const std::string& board, int limit, const std::optional<BoardCursor>& after) {
    std::lock_guard lock(mutex_);
    // A page goes on from the keys of the last row seen, not from an offset, so rows that came in
    // above it do not shift the next page.
    const auto rows = after ? db_->Query(sql::kTopAfter, {board, after->rankKey, after->atMs, after->playerId, std::int64_t{limit}})
                            : db_->Query(sql::kTopFirst, {board, std::int64_t{limit}});
    std::vector<BoardRow> out;
    // Carried on from the cursor, not counted again: after a row of rank 50 the first row here
    // gets 51 + 1 - 1 = 51, as out already holds it when its rank is set.
    const std::int64_t firstRank = after ? after->rank + 1 : 1;
    for (const SqlRow& r : rows) {
        out.push_back(ReadBoardRow(r));
        out.back().rank = firstRank + static_cast<std::int64_t>(out.size()) - 1;
    }
    return out;
}

std::vector<BoardRow> SqlStore::Around(const std::string& board, const std::string& playerId, int span) {
    std::lock_guard lock(mutex_);
    const auto best = db_->Query(sql::kPlayerBest, {board, playerId});
    if (best.empty()) return {};
    const SqlValue rankKey = best[0].at(0), atMs = best[0].at(1);
    const std::int64_t above = AsInt(db_->Query(sql::kCountAbove, {board, rankKey, atMs, playerId}).at(0).at(0));
    auto before = db_->Query(sql::kBefore, {board, rankKey, atMs, playerId, std::int64_t{span}});
    // The rows arrive nearest to the player first, so that the limit cuts off the far ones; they
    // are turned round into board order.
    std::reverse(before.begin(), before.end());
    // From the player's own row on: after the row just before it, or from the board's top.
    auto from = before.empty() ? db_->Query(sql::kTopFirst, {board, std::int64_t{span + 1}})
                               : db_->Query(sql::kTopAfter, {board, before.back().at(0), before.back().at(1),
                                                             before.back().at(2), std::int64_t{span + 1}});
    std::vector<BoardRow> out;
    // With 7 rows above and a span of 3, the first of the 3 rows before gets 7 - 3 + 1 = 5 and the
    // player 8. With 1 row above, they get 1 and 2.
    std::int64_t rank = above - static_cast<std::int64_t>(before.size()) + 1;
    for (const auto* part : {&before, &from})
        for (const SqlRow& r : *part) {
            out.push_back(ReadBoardRow(r));
            out.back().rank = rank++;
        }
    return out;
}

std::optional<std::vector<std::uint8_t>> SqlStore::Replay(std::int64_t scoreId) {
    std::lock_guard lock(mutex_);
    const auto rows = db_->Query(sql::kReplay, {scoreId});
    if (rows.empty()) return std::nullopt;
    return AsBlob(rows[0].at(0));
}

bool SqlStore::Healthy() {
    std::lock_guard lock(mutex_);
    // A database that fails is an answer here, not an exception. The mutex is taken first, so the
    // check waits for a running request.
    try {
        db_->Query("SELECT 1");
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

}  // namespace server
