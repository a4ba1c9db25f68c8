#pragma once
// The boards' statements, the same for SQLite and PostgreSQL: `?` marks each bound parameter
// (the PostgreSQL store numbers them), and no value is ever written into the text.

namespace server::sql {

inline constexpr const char* kCreateMigrationTable =
    "CREATE TABLE IF NOT EXISTS schema_migrations (number INTEGER PRIMARY KEY, applied_ms BIGINT NOT NULL)";
inline constexpr const char* kAppliedMigrations = "SELECT number FROM schema_migrations ORDER BY number";
inline constexpr const char* kRecordMigration = "INSERT INTO schema_migrations (number, applied_ms) VALUES (?, ?)";

inline constexpr const char* kFindPlayer = "SELECT id, name, salt, secret_hash FROM players WHERE id = ?";
inline constexpr const char* kCreatePlayer =
    "INSERT INTO players (id, name, salt, secret_hash, created_ms) VALUES (?, ?, ?, ?, ?) ON CONFLICT (id) DO NOTHING";
inline constexpr const char* kRenamePlayer = "UPDATE players SET name = ? WHERE id = ?";

inline constexpr const char* kInsertScore =
    "INSERT INTO scores (board, player_id, rank_key, holes, strokes, frames, at_ms, replay)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id";
// The player's best on the board: kept when the new game ranks higher than the one there.
inline constexpr const char* kUpsertBest =
    "INSERT INTO bests (board, player_id, score_id, rank_key, at_ms) VALUES (?, ?, ?, ?, ?)"
    " ON CONFLICT (board, player_id) DO UPDATE SET score_id = excluded.score_id,"
    " rank_key = excluded.rank_key, at_ms = excluded.at_ms WHERE excluded.rank_key < bests.rank_key";

#define FAIRWAY_BOARD_ROW                                                      \
    "SELECT b.rank_key, b.at_ms, b.player_id, p.name, s.holes, s.strokes, b.score_id" \
    " FROM bests b JOIN players p ON p.id = b.player_id JOIN scores s ON s.id = b.score_id WHERE b.board = ?"

// The rows after a cursor (board, rank_key, at_ms, player_id, limit), in the index's order.
inline constexpr const char* kTopAfter = FAIRWAY_BOARD_ROW
    " AND (b.rank_key, b.at_ms, b.player_id) > (?, ?, ?) ORDER BY b.rank_key, b.at_ms, b.player_id LIMIT ?";
inline constexpr const char* kTopFirst = FAIRWAY_BOARD_ROW " ORDER BY b.rank_key, b.at_ms, b.player_id LIMIT ?";
// The rows just before one (board, rank_key, at_ms, player_id, limit), nearest first.
inline constexpr const char* kBefore = FAIRWAY_BOARD_ROW
    " AND (b.rank_key, b.at_ms, b.player_id) < (?, ?, ?)"
    " ORDER BY b.rank_key DESC, b.at_ms DESC, b.player_id DESC LIMIT ?";
#undef FAIRWAY_BOARD_ROW

inline constexpr const char* kPlayerBest = "SELECT rank_key, at_ms FROM bests WHERE board = ? AND player_id = ?";
// How many rows rank above one: counted along the index's range, not over the table.
inline constexpr const char* kCountAbove =
    "SELECT COUNT(*) FROM bests WHERE board = ? AND (rank_key, at_ms, player_id) < (?, ?, ?)";
inline constexpr const char* kReplay = "SELECT replay FROM scores WHERE id = ?";

}  // namespace server::sql
