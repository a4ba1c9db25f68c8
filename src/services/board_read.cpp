/*
 * Fetches leaderboard rows and replay files over HTTP and turns the answers into values the game
 * can use. BoardRead starts its calls in the constructor, and Poll moves finished answers through
 * ParseBoardRows into the two row lists. The parsing is done by RowsReader, which walks the text
 * with a single position and gives up with an empty optional at the first thing it does not
 * expect. ReplayDownload wraps one call and hands over its body as bytes.
 */
#include "services/board_read.h"

#include <cctype>
#include <cstdlib>

namespace services {

namespace {

constexpr auto kReadTimeout = std::chrono::seconds(10);
constexpr auto kReplayTimeout = std::chrono::seconds(20);
constexpr int kAroundSpan = 4;  // rows either side of the player's own

// A small reader for the flat objects of a board's rows: strings, numbers and null.
class RowsReader {
public:
    // Keeps a reference, so the text must outlive the reader; ParseBoardRows creates and uses it
    // within one expression.
    explicit RowsReader(const std::string& text) : t_(text) {}

    // Starts at the first "rows" key in the text (6 is its length with both quotes) and ignores
    // what follows the closing bracket. An empty array gives an empty list, which is not the same
    // as nullopt. One bad row discards the whole list.
    std::optional<std::vector<BoardRow>> Rows() {
        const std::size_t key = t_.find("\"rows\"");
        if (key == std::string::npos) return std::nullopt;
        at_ = key + 6;
        if (!Take(':') || !Take('[')) return std::nullopt;
        std::vector<BoardRow> rows;
        if (Take(']')) return rows;
        do {
            std::optional<BoardRow> row = Row();
            if (!row) return std::nullopt;
            rows.push_back(std::move(*row));
        } while (Take(','));
        if (!Take(']')) return std::nullopt;
        return rows;
    }

private:
    void Space() {
        while (at_ < t_.size() && (t_[at_] == ' ' || t_[at_] == '\n' || t_[at_] == '\r' || t_[at_] == '\t')) ++at_;
    }
    // Skips white space, then steps past c; on a mismatch it stays at the character it found, so a
    // caller can try another one there.
    bool Take(char c) {
        Space();
        if (at_ < t_.size() && t_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    std::optional<std::string> String() {
        if (!Take('"')) return std::nullopt;
        std::string out;
        while (at_ < t_.size() && t_[at_] != '"') {
            char c = t_[at_++];
            if (c == '\\') {
                if (at_ >= t_.size()) return std::nullopt;
                c = t_[at_++];
                if (c == 'u') {
                    if (at_ + 4 > t_.size()) return std::nullopt;
                    // strtoul would also accept a sign or stop early at a stray letter, so all
                    // four digits are checked first.
                    for (std::size_t i = at_; i < at_ + 4; ++i)
                        if (!std::isxdigit(static_cast<unsigned char>(t_[i]))) return std::nullopt;
                    const unsigned code = static_cast<unsigned>(std::strtoul(t_.substr(at_, 4).c_str(), nullptr, 16));
                    at_ += 4;
                    // The names are letters, digits and spaces: a code past one byte is shown as UTF-8.
                    if (code < 0x80) out += static_cast<char>(code);
                    else if (code < 0x800) out += {static_cast<char>(0xC0 | code >> 6), static_cast<char>(0x80 | (code & 0x3F))};
                    else out += {static_cast<char>(0xE0 | code >> 12), static_cast<char>(0x80 | (code >> 6 & 0x3F)),
                                 static_cast<char>(0x80 | (code & 0x3F))};
                    continue;
                }
                c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
            }
            out += c;
        }
        if (at_ >= t_.size()) return std::nullopt;
        ++at_;
        return out;
    }
    // A number or null as text (null as "").
    std::optional<std::string> Scalar() {
        Space();
        if (t_.compare(at_, 4, "null") == 0) {
            at_ += 4;
            return std::string();
        }
        const std::size_t from = at_;
        while (at_ < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[at_])) || t_[at_] == '-' || t_[at_] == '.' ||
                                   t_[at_] == 'e' || t_[at_] == 'E' || t_[at_] == '+'))
            ++at_;
        // Nothing taken means a value of another kind, such as true or a nested array, and the row
        // fails.
        if (at_ == from) return std::nullopt;
        return t_.substr(from, at_ - from);
    }
    std::optional<BoardRow> Row() {
        if (!Take('{')) return std::nullopt;
        BoardRow row;
        if (Take('}')) return row;
        do {
            const std::optional<std::string> key = String();
            if (!key || !Take(':')) return std::nullopt;
            Space();
            // Looks at the quote without taking it, because String() expects to take it itself.
            const bool quoted = at_ < t_.size() && t_[at_] == '"';
            const std::optional<std::string> value = quoted ? String() : Scalar();
            if (!value) return std::nullopt;
            // A null arrives as "" and counts as 0, and so does a quoted number: "rank":"3" leaves
            // rank at 0. Keys not listed below are read and dropped, and a repeated key keeps its
            // last value.
            const long long number = quoted ? 0 : std::atoll(value->c_str());
            if (*key == "rank") row.rank = number;
            else if (*key == "player") row.player = *value;
            else if (*key == "name") row.name = *value;
            else if (*key == "holes") row.holes = static_cast<int>(number);
            else if (*key == "strokes") row.strokes = static_cast<int>(number);
            else if (*key == "replay") row.replay = *value;
        } while (Take(','));
        if (!Take('}')) return std::nullopt;
        return row;
    }

    const std::string& t_;
    std::size_t at_ = 0;
};

}  // namespace

std::string& LeaderboardServer() {
    static std::string url;
    return url;
}

std::optional<std::vector<BoardRow>> ParseBoardRows(const std::string& json) { return RowsReader(json).Rows(); }

BoardRead::BoardRead(const std::string& serverUrl, const std::string& board, const std::string& player) {
    topCall_ = std::make_unique<HttpCall>(serverUrl, "/v1/" + board + "/top?limit=10", "", kReadTimeout);
    // With no player there is no second call to wait for, so that half counts as in and the top
    // rows alone decide Ready.
    if (player.empty()) aroundIn_ = true;
    else
        aroundCall_ = std::make_unique<HttpCall>(serverUrl, "/v1/" + board + "/around/" + player + "?span=" + std::to_string(kAroundSpan),
                                                 "", kReadTimeout);
}

BoardRead::State BoardRead::Poll() {
    // Takes a finished call in once: the reset makes later polls skip it. Any status but 200, or a
    // body that does not parse, sets failed_ and leaves the rows as they were.
    auto takeIn = [this](std::unique_ptr<HttpCall>& call, std::vector<BoardRow>& rows, bool& in) {
        if (!call || !call->Done()) return;
        const HttpAnswer answer = call->Answer();
        call.reset();
        std::optional<std::vector<BoardRow>> read = answer.status == 200 ? ParseBoardRows(answer.body) : std::nullopt;
        if (read) rows = std::move(*read);
        else failed_ = true;
        in = true;
    };
    takeIn(topCall_, top_, topIn_);
    takeIn(aroundCall_, around_, aroundIn_);
    // One failed half is enough, even while the other is loading or has succeeded, and failed_ is
    // not cleared again; another try needs a new BoardRead.
    if (failed_) return State::Unreachable;
    return topIn_ && aroundIn_ ? State::Ready : State::Loading;
}

ReplayDownload::ReplayDownload(const std::string& serverUrl, const std::string& replayId)
    : call_(serverUrl, "/v1/replays/" + replayId, "", kReplayTimeout) {}

// An empty body counts as no file, even with status 200.
std::optional<std::vector<std::uint8_t>> ReplayDownload::File() const {
    const HttpAnswer answer = call_.Answer();
    if (answer.status != 200 || answer.body.empty()) return std::nullopt;
    return std::vector<std::uint8_t>(answer.body.begin(), answer.body.end());
}

}  // namespace services
