#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

// The storage could not answer (the database is gone, a disk is full): the request gets 503.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PlayerRecord {
    std::string id, name;
    std::vector<std::uint8_t> salt, secretHash;
};

// An accepted, verified game.
struct NewScore {
    std::string board;      // "daily/2027-01-05", "endless", "level/3"
    std::string playerId;
    std::int64_t rankKey;   // smaller ranks higher
    std::uint32_t holes, strokes;
    std::uint64_t frames;
    std::int64_t atMs;      // when it was accepted
    std::vector<std::uint8_t> replay;
};

// A player's best game on a board.
struct BoardRow {
    std::int64_t rank = 0;  // 1 for the best
    std::string playerId, name;
    std::uint32_t holes = 0, strokes = 0;
    std::int64_t scoreId = 0, rankKey = 0, atMs = 0;
};

// Where a page of a board goes on from: after the row with these keys.
struct BoardCursor {
    std::int64_t rankKey = 0, atMs = 0;
    std::string playerId;
    std::int64_t rank = 0;  // the rank of that row
};

// The boards' storage. Several server processes may share one: nothing a board shows is kept
// in a process. Every call may throw StoreError; every value reaches SQL as a bound parameter.
class Store {
public:
    virtual ~Store() = default;
    virtual std::optional<PlayerRecord> FindPlayer(const std::string& id) = 0;
    // false when a player of that id exists already (made meanwhile by another request).
    virtual bool CreatePlayer(const PlayerRecord& player) = 0;
    virtual void RenamePlayer(const std::string& id, const std::string& name) = 0;
    // Keeps the game and, when it is the player's best on its board, puts it there; one
    // transaction. The game's id.
    virtual std::int64_t AddScore(const NewScore& score) = 0;
    // The best rows of a board in order, after the cursor when there is one.
    virtual std::vector<BoardRow> Top(const std::string& board, int limit, const std::optional<BoardCursor>& after) = 0;
    // The player's row with up to `span` rows either side; empty when the player has none there.
    virtual std::vector<BoardRow> Around(const std::string& board, const std::string& playerId, int span) = 0;
    virtual std::optional<std::vector<std::uint8_t>> Replay(std::int64_t scoreId) = 0;
    virtual bool Healthy() = 0;
    // The migrations applied, the latest first number.
    virtual int SchemaVersion() = 0;
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://"); throws StoreError with the reason.
std::unique_ptr<Store> OpenStore(const std::string& url);

}  // namespace server
