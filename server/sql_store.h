#pragma once
#include <memory>
#include <mutex>

#include "database.h"
#include "store.h"

namespace server {

// The boards over one connection, with the same statements on SQLite and PostgreSQL; the
// connection is used by one request at a time.
class SqlStore : public Store {
public:
    explicit SqlStore(std::unique_ptr<Database> db);  // applies the migrations it lacks

    std::optional<PlayerRecord> FindPlayer(const std::string& id) override;
    bool CreatePlayer(const PlayerRecord& player) override;
    void RenamePlayer(const std::string& id, const std::string& name) override;
    std::int64_t AddScore(const NewScore& score) override;
    std::vector<BoardRow> Top(const std::string& board, int limit, const std::optional<BoardCursor>& after) override;
    std::vector<BoardRow> Around(const std::string& board, const std::string& playerId, int span) override;
    std::optional<std::vector<std::uint8_t>> Replay(std::int64_t scoreId) override;
    bool Healthy() override;
    int SchemaVersion() override;

private:
    void Migrate();

    std::mutex mutex_;
    std::unique_ptr<Database> db_;
};

}  // namespace server
