/*
 * Answers the requests for boards, replays, names and new games. Handle checks the body's size and
 * the address's allowance, Route picks a handler by method and path, and the handlers check the
 * request's parts before they use the store. Boards and replays are read straight from it, while a
 * submitted game is first decoded, admitted to a board and played again by the verifier pool.
 * Handlers let StoreError and JSON exceptions pass, because Handle turns them into answers, so
 * they must be reached through it. The three rate limiters keep their state from one request to
 * the next.
 */
#include "api.h"

#include <sodium.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "daily/daily_course.h"
#include "players.h"
#include "replay/replay_pilot.h"
#include "submission_rules.h"

namespace server {

namespace {

using nlohmann::json;

// Counts the body as sent, with the replay still in base64. Four characters carry three bytes, so
// a replay file has to stay under 65536 / 4 * 3 = 49152 bytes, less the JSON around it.
constexpr std::size_t kMaxBodyBytes = 64 * 1024;
// The refusals in BoardTop and BoardAround spell out the two upper limits, so a change here needs
// one there too.
constexpr int kDefaultLimit = 10, kMaxLimit = 100, kDefaultSpan = 5, kMaxSpan = 25;

// Reasons may quote the request: bytes that are no UTF-8 are replaced, never thrown over.
ApiResponse Answer(int status, const json& body) {
    return {status, body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json", {}, {}};
}
ApiResponse Refuse(int status, const std::string& why) { return Answer(status, json{{"error", why}}); }

// The parts of a path between its slashes.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> out;
    // Starts behind the leading slash. The `<=` below keeps an empty last part: "/v1/scores/"
    // gives "v1", "scores" and "", three parts, and so does not match the route of "/v1/scores".
    std::size_t at = 1;
    while (at <= path.size()) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        out.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// Takes the whole text or nothing: "", "12x", " 12", "+12" and a number beyond 64 bits all give
// nothing, while "-12" and "007" are read.
std::optional<std::int64_t> ParseInt(const std::string& text) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// A number from the query between `low` and `high`, `fallback` when absent; nothing when it is no such number.
std::optional<int> QueryNumber(const ApiRequest& r, const std::string& key, int fallback, int low, int high) {
    const auto it = r.query.find(key);
    if (it == r.query.end()) return fallback;
    const auto v = ParseInt(it->second);
    // A number out of range is refused, not moved to the nearest limit. The check also comes
    // before the cast, so the int holds the value unchanged.
    if (!v || *v < low || *v > high) return std::nullopt;
    return static_cast<int>(*v);
}

// The first three parts are the columns a board is sorted by, in that order, so they name one
// exact place even between games of equal rank key and time. ParseCursor must read the same four
// parts back.
std::string CursorText(const BoardRow& row) {
    return std::to_string(row.rankKey) + "." + std::to_string(row.atMs) + "." + row.playerId + "." + std::to_string(row.rank);
}

std::optional<BoardCursor> ParseCursor(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (;;) {
        const std::size_t dot = text.find('.', at);
        parts.push_back(text.substr(at, dot == std::string::npos ? std::string::npos : dot - at));
        if (dot == std::string::npos) break;
        at = dot + 1;
    }
    // The cursor comes back from the client, so it is checked like any other input. Three dots
    // make four parts; one more or one fewer is refused.
    if (parts.size() != 4 || !IsPlayerId(parts[2])) return std::nullopt;
    const auto key = ParseInt(parts[0]), atMs = ParseInt(parts[1]), rank = ParseInt(parts[3]);
    if (!key || !atMs || !rank || *rank < 0) return std::nullopt;
    return BoardCursor{*key, *atMs, parts[2], *rank};
}

// The "replay" field is the score's id, the same number that GetReplay takes in its path.
json RowsJson(const std::vector<BoardRow>& rows) {
    json out = json::array();
    for (const BoardRow& r : rows)
        out.push_back({{"rank", r.rank}, {"player", r.playerId}, {"name", r.name}, {"holes", r.holes},
                       {"strokes", r.strokes}, {"replay", r.scoreId}, {"at", r.atMs}});
    return out;
}

std::optional<std::vector<std::uint8_t>> FromBase64(const std::string& text) {
    // Room for any text of this length: 8 characters give 9 bytes where at most 6 are needed, and
    // the extra 3 cover a last group that is not full. The true length is set after decoding.
    std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    // With no characters to ignore and no end pointer, the whole text must be base64 with its
    // padding; a line break or anything left over fails.
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    out.resize(length);
    return out;
}

// The pointer leads into `body`, so it holds only while that object lives unchanged. A missing
// field and one of another type both give null, and callers refuse the two alike.
const std::string* StringField(const json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// The claim beside what playing the replay showed, as one line.
std::string Mismatch(const replay::Result& claimed, const replay::Result& played) {
    // The first difference is the one told: holes and strokes, then frames. The last line is for
    // results that SameResult tells apart although these three numbers agree.
    if (claimed.holes != played.holes || claimed.strokes != played.strokes)
        return "the replay plays to " + std::to_string(played.holes) + " holes in " + std::to_string(played.strokes) +
               " strokes, not the claimed " + std::to_string(claimed.holes) + " holes in " + std::to_string(claimed.strokes);
    if (claimed.frames != played.frames)
        return "the replay plays to its end in " + std::to_string(played.frames) + " frames, not the claimed " +
               std::to_string(claimed.frames);
    return "the replay's play differs from the one it claims";
}

}  // namespace

Api::Api(Store& store, VerifierPool& pool, Metrics& metrics, ApiLimits l, std::function<std::int64_t()> unixMs)
    : store_(store),
      pool_(pool),
      metrics_(metrics),
      perAddress_(l.requestsPerSecondPerAddress, l.requestBurstPerAddress),
      submissionsPerAddress_(l.submissionsPerSecondPerAddress, l.submissionBurstPerAddress),
      submissionsPerPlayer_(l.submissionsPerSecondPerPlayer, l.submissionBurstPerPlayer),
      unixMs_(std::move(unixMs)) {}

ApiResponse Api::Handle(const ApiRequest& request) {
    ApiResponse response;
    try {
        // Size goes first, so a body that is too large takes nothing from the address's allowance.
        // Exactly 65536 bytes still pass.
        if (request.body.size() > kMaxBodyBytes) response = Refuse(413, "the body is over 64 KiB");
        else if (!perAddress_.Allow(request.address)) {
            response = Refuse(429, "too many requests from this address");
            response.headers.emplace_back("Retry-After", "1");
        } else response = Route(request);
    } catch (const StoreError& e) {
        response = Refuse(503, "the boards' database cannot answer now");
        response.headers.emplace_back("Retry-After", "5");
    } catch (const json::exception& e) {
        response = Refuse(400, std::string("the body is not the JSON asked for: ") + e.what());
    }
    // The route is still empty when the request was refused before Route, or when a handler threw
    // before its answer could be marked. Both are counted as "other".
    if (response.route.empty()) response.route = "other";
    metrics_.CountRequest(response.route, response.status);
    return response;
}

ApiResponse Api::Route(const ApiRequest& r) {
    const std::vector<std::string> s = Segments(r.path);
    // Marks an answer with the route's pattern, not the path asked for, so that ids, days and
    // players do not each become a route of their own in the metrics.
    auto routed = [](ApiResponse a, const char* route) {
        a.route = route;
        return a;
    };
    const bool get = r.method == "GET", post = r.method == "POST", put = r.method == "PUT";
    if (get && r.path == "/healthz") {
        if (!store_.Healthy()) return routed(Refuse(503, "the boards' database cannot answer now"), "/healthz");
        return routed({200, "ok\n", "text/plain", {}, {}}, "/healthz");
    }
    if (get && r.path == "/metrics")
        return routed({200, metrics_.Text(pool_.QueueLength(), pool_.Workers()), "text/plain; version=0.0.4", {}, {}}, "/metrics");
    if (s.size() < 2 || s[0] != "v1") return routed(Refuse(404, "no such address"), "other");

    if (post && s.size() == 2 && s[1] == "scores") return routed(SubmitScore(r), "/v1/scores");
    if (put && s.size() == 3 && s[1] == "players") return routed(RenamePlayer(r, s[2]), "/v1/players/{id}");
    if (get && s.size() == 3 && s[1] == "replays") return routed(GetReplay(s[2]), "/v1/replays/{id}");

    // The boards: /v1/daily/{date}/..., /v1/endless/..., /v1/levels/{n}/...; then top or around/{player}.
    std::string board, route;
    // The index of the first part after the board's own. "/v1/levels/3/top" has the parts v1,
    // levels, 3 and top, so `rest` is 3 and four parts are wanted; "/v1/endless/top" has `rest` 2
    // and three parts.
    std::size_t rest = 0;
    if (s[1] == "daily" && s.size() >= 3) {
        const std::optional<daily::Date> day = daily::ParseDate(s[2]);
        if (!day) return routed(Refuse(400, "the day is YYYY-MM-DD, a day of the calendar"), "/v1/daily/{date}");
        board = "daily/" + day->Text(), route = "/v1/daily/{date}", rest = 3;
    } else if (s[1] == "endless") {
        board = "endless", route = "/v1/endless", rest = 2;
    } else if (s[1] == "levels" && s.size() >= 3) {
        const auto n = ParseInt(s[2]);
        if (!n || *n < 1 || *n > 10) return routed(Refuse(404, "the levels are 1 to 10"), "/v1/levels/{n}");
        // Built from the number and not from the text, so "/v1/levels/03/top" and
        // "/v1/levels/3/top" read the same board, "level/3".
        board = "level/" + std::to_string(*n), route = "/v1/levels/{n}", rest = 3;
    } else {
        return routed(Refuse(404, "no such address"), "other");
    }
    if (get && s.size() == rest + 1 && s[rest] == "top") return routed(BoardTop(r, board), (route + "/top").c_str());
    if (get && s.size() == rest + 2 && s[rest] == "around")
        return routed(BoardAround(r, board, s[rest + 1]), (route + "/around/{player}").c_str());
    // The board exists but the rest of the path or the method does not fit, so the 404 is counted
    // under the board's route.
    return routed(Refuse(404, "no such address"), route.c_str());
}

ApiResponse Api::BoardTop(const ApiRequest& r, const std::string& board) {
    const std::optional<int> limit = QueryNumber(r, "limit", kDefaultLimit, 1, kMaxLimit);
    if (!limit) return Refuse(400, "limit is a number from 1 to 100");
    std::optional<BoardCursor> after;
    if (const auto it = r.query.find("after"); it != r.query.end()) {
        after = ParseCursor(it->second);
        if (!after) return Refuse(400, "after is the next cursor a page gave");
    }
    const std::vector<BoardRow> rows = store_.Top(board, *limit, after);
    json body{{"board", board}, {"rows", RowsJson(rows)}};
    // A full page gets a cursor even when nothing follows it. With a limit of 10 and 20 rows, the
    // second page still gives one, and the third is empty with a null `next`. As the limit is at
    // least 1, a full page has a last row to take it from.
    body["next"] = static_cast<int>(rows.size()) == *limit ? json(CursorText(rows.back())) : json(nullptr);
    return Answer(200, body);
}

ApiResponse Api::BoardAround(const ApiRequest& r, const std::string& board, const std::string& playerId) {
    if (!IsPlayerId(playerId)) return Refuse(400, "a player's id is 32 lower-case hexadecimal digits");
    const std::optional<int> span = QueryNumber(r, "span", kDefaultSpan, 0, kMaxSpan);
    if (!span) return Refuse(400, "span is a number from 0 to 25");
    return Answer(200, json{{"board", board}, {"player", playerId}, {"rows", RowsJson(store_.Around(board, playerId, *span))}});
}

ApiResponse Api::GetReplay(const std::string& id) {
    const auto n = ParseInt(id);
    // An id that is no number gets the same 404 as one that is not kept. Ids below 1 never reach
    // the store.
    if (!n || *n < 1) return Refuse(404, "no such replay");
    std::optional<std::vector<std::uint8_t>> bytes = store_.Replay(*n);
    if (!bytes) return Refuse(404, "no such replay");
    ApiResponse a{200, std::string(bytes->begin(), bytes->end()), "application/octet-stream", {}, {}};
    a.headers.emplace_back("Cache-Control", "public, max-age=31536000, immutable");  // a kept game never changes
    return a;
}

ApiResponse Api::RenamePlayer(const ApiRequest& r, const std::string& playerId) {
    if (!IsPlayerId(playerId)) return Refuse(400, "a player's id is 32 lower-case hexadecimal digits");
    // Throws on text that is no JSON, which Handle answers with 400. Valid JSON that is no object,
    // such as a list, is refused on the next line.
    const json body = json::parse(r.body);
    if (!body.is_object()) return Refuse(400, "the body is a JSON object");
    const std::string* secret = StringField(body, "secret");
    const std::string* rawName = StringField(body, "name");
    if (!secret || !IsSecret(*secret)) return Refuse(400, "secret is 64 lower-case hexadecimal digits");
    if (!rawName) return Refuse(400, "name is a string");
    const NameCheck name = CheckName(*rawName);
    if (!name.error.empty()) return Refuse(400, name.error);
    const std::optional<PlayerRecord> player = store_.FindPlayer(playerId);
    if (!player) return Refuse(404, "no such player");
    if (!SecretMatches(*secret, {player->salt, player->secretHash})) return Refuse(403, "the secret is not this player's");
    // The same allowance as for submitted games, so renames and games use up each other's. It is
    // asked only after the secret matched, so a wrong secret costs the player nothing.
    if (!submissionsPerPlayer_.Allow(playerId)) return Refuse(429, "too many changes for this player");
    store_.RenamePlayer(playerId, name.name);
    return Answer(200, json{{"player", playerId}, {"name", name.name}});
}

ApiResponse Api::SubmitScore(const ApiRequest& r) {
    // A submission has by now passed the general limit in Handle as well. This tighter one comes
    // before any parsing, decoding or hashing, so what it holds back costs little.
    if (!submissionsPerAddress_.Allow(r.address)) {
        ApiResponse a = Refuse(429, "too many submissions from this address");
        a.headers.emplace_back("Retry-After", "1");
        return a;
    }
    const json body = json::parse(r.body);
    if (!body.is_object()) return Refuse(400, "the body is a JSON object");
    const std::string* playerId = StringField(body, "player");
    const std::string* secret = StringField(body, "secret");
    const std::string* rawName = StringField(body, "name");
    const std::string* replay64 = StringField(body, "replay");
    if (!playerId || !IsPlayerId(*playerId)) return Refuse(400, "player is 32 lower-case hexadecimal digits");
    if (!secret || !IsSecret(*secret)) return Refuse(400, "secret is 64 lower-case hexadecimal digits");
    if (!rawName) return Refuse(400, "name is a string");
    const NameCheck name = CheckName(*rawName);
    if (!name.error.empty()) return Refuse(400, name.error);
    if (!replay64) return Refuse(400, "replay is the replay file in base64");
    const std::optional<std::vector<std::uint8_t>> file = FromBase64(*replay64);
    if (!file) return Refuse(400, "replay is not base64");

    // What the file says of itself is only a claim until the pool has played it; the result in it
    // is compared with the played one further down.
    replay::DecodeResult decoded = replay::Decode(*file);
    if (!decoded.replay) return Refuse(422, "the replay cannot be read: " + decoded.error);
    const replay::Replay& claimed = *decoded.replay;
    // The secret first: someone who knows only a player's id cannot use up that player's
    // submissions (wrong secrets are held back by the address's own limit).
    const std::optional<PlayerRecord> known = store_.FindPlayer(*playerId);
    if (known && !SecretMatches(*secret, {known->salt, known->secretHash})) return Refuse(403, "the secret is not this player's");
    // Taken before the game is admitted or verified, so a game refused later still counts against
    // the player.
    if (!submissionsPerPlayer_.Allow(*playerId)) {
        ApiResponse a = Refuse(429, "too many submissions for this player");
        a.headers.emplace_back("Retry-After", "2");
        return a;
    }
    // The day comes from the server's clock, in whole seconds. It is read before verification, so
    // time spent waiting in the pool does not change the day a game is judged by.
    const Admission admission = Admit(claimed, daily::DateOfUnixTime(unixMs_() / 1000));
    if (!admission.ok) return Refuse(422, admission.error);

    // The claimed frame count goes along with the file. No future means the pool did not take the
    // job, and the client is told when to try again.
    std::optional<std::future<Verdict>> pending = pool_.Submit(*file, claimed.result.frames);
    if (!pending) {
        ApiResponse a = Refuse(429, "the server is busy verifying other games; try again later");
        a.headers.emplace_back("Retry-After", std::to_string(pool_.RetryAfterSeconds()));
        return a;
    }
    // Blocks this thread until the verdict is there. `known` was read before this wait and may be
    // out of date after it, which the creation below allows for.
    const Verdict verdict = pending->get();
    // Observed before the verdict is judged, so refused games count in the metrics too.
    metrics_.ObserveVerification(verdict.seconds);
    if (!verdict.played) return Refuse(422, "the replay could not be verified: " + verdict.error);
    if (verdict.overran) return Refuse(422, "the replay does not end where it claims to");
    if (!replay::SameResult(claimed, verdict.result)) return Refuse(422, Mismatch(claimed.result, verdict.result));

    // Accepted: the player is made (or renamed) only now, so a refused game leaves nothing behind.
    if (!known) {
        // The store is given the salt and the hash, not the secret itself.
        const SecretHash hash = HashSecret(*secret);
        if (!store_.CreatePlayer({*playerId, name.name, hash.salt, hash.hash})) {
            // Made meanwhile by another submission: it holds only with that one's secret.
            const std::optional<PlayerRecord> made = store_.FindPlayer(*playerId);
            if (!made || !SecretMatches(*secret, {made->salt, made->secretHash})) return Refuse(403, "the secret is not this player's");
            if (made->name != name.name) store_.RenamePlayer(*playerId, name.name);
        }
    } else if (known->name != name.name) {
        store_.RenamePlayer(*playerId, name.name);
    }
    // Read anew after verification. Of two games with the same rank key, the one with the earlier
    // time here stands higher on the board.
    const std::int64_t atMs = unixMs_();
    const std::int64_t id = store_.AddScore({admission.board, *playerId, admission.rankKey, claimed.result.holes,
                                             claimed.result.strokes, claimed.result.frames, atMs, *file});
    json answer{{"id", id}, {"board", admission.board}, {"holes", claimed.result.holes}, {"strokes", claimed.result.strokes}};
    // With a span of 0 this asks for the player's own row, read after the score was added. It
    // holds the best game, which need not be this one: a game that only equals the old best does
    // not replace it, so `best` is then false and `rank` is that of the older game.
    const std::vector<BoardRow> own = store_.Around(admission.board, *playerId, 0);
    answer["rank"] = own.empty() ? json(nullptr) : json(own.front().rank);
    answer["best"] = !own.empty() && own.front().scoreId == id;
    return Answer(201, answer);
}

}  // namespace server
