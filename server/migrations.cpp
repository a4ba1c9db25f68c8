#include "migrations.h"

namespace server {

namespace {

// The statements once, with the few words the two databases spell differently as tokens.
struct Step {
    int number;
    std::vector<const char*> statements;
};

const std::vector<Step> kSteps = {
    {1,
     {"CREATE TABLE players ("
      " id TEXT PRIMARY KEY,"
      " name TEXT NOT NULL,"
      " salt {blob} NOT NULL,"
      " secret_hash {blob} NOT NULL,"
      " created_ms BIGINT NOT NULL)",
      // Every accepted game, kept with its replay to be watched or raced.
      "CREATE TABLE scores ("
      " id {serial},"
      " board TEXT NOT NULL,"
      " player_id TEXT NOT NULL REFERENCES players(id),"
      " rank_key BIGINT NOT NULL,"
      " holes INTEGER NOT NULL,"
      " strokes INTEGER NOT NULL,"
      " frames BIGINT NOT NULL,"
      " at_ms BIGINT NOT NULL,"
      " replay {blob} NOT NULL)",
      // Each player's best game on each board: the boards read this table through its index.
      "CREATE TABLE bests ("
      " board TEXT NOT NULL,"
      " player_id TEXT NOT NULL REFERENCES players(id),"
      " score_id BIGINT NOT NULL REFERENCES scores(id),"
      " rank_key BIGINT NOT NULL,"
      " at_ms BIGINT NOT NULL,"
      " PRIMARY KEY (board, player_id))",
      "CREATE INDEX bests_by_rank ON bests (board, rank_key, at_ms, player_id)"}},
};

std::string Spell(std::string text, Dialect dialect) {
    auto replace = [&](const std::string& token, const std::string& word) {
        for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + word.size()))
            text.replace(at, token.size(), word);
    };
    const bool pg = dialect == Dialect::Postgres;
    replace("{blob}", pg ? "BYTEA" : "BLOB");
    replace("{serial}", pg ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT");
    return text;
}

}  // namespace

std::vector<Migration> Migrations(Dialect dialect) {
    std::vector<Migration> out;
    for (const Step& step : kSteps) {
        Migration m{step.number, {}};
        for (const char* s : step.statements) m.statements.push_back(Spell(s, dialect));
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace server
