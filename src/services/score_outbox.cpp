/*
 * Keeps finished games as base64 lines in the preference store and posts them one at a time,
 * oldest first, together with the player's stored id, secret and name. Enqueue only appends to the
 * stored list; Pump collects a finished call's status, passes it to TakeIn, then starts a call for
 * the front entry. TakeIn either drops that entry or sets a growing wait. The front entry has to
 * stay the one being sent until its answer is in, so additions go to the back.
 */
#include "services/score_outbox.h"

#include <random>

#include "engine/store/preferences.h"
#include "services/http_call.h"

namespace services {

namespace {

constexpr const char* kPlayerIdKey = "ONLINE_PLAYER_ID";
constexpr const char* kSecretKey = "ONLINE_SECRET";
constexpr const char* kNameKey = "ONLINE_NAME";
constexpr const char* kOnlineKey = "ONLINE";     // 1 while the player takes part in the leaderboard
constexpr const char* kOutboxKey = "ONLINE_OUTBOX";  // base64 replay files, one a line
constexpr auto kSendTimeout = std::chrono::seconds(20);
constexpr auto kLongestBackoff = std::chrono::milliseconds(60'000);

// Two digits a byte, high half first: 0xa7 gives "a7", so 16 bytes make 32 characters.
std::string RandomHex(std::size_t bytes) {
    std::random_device device;  // the system's own randomness (/dev/urandom)
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes; ++i) {
        const unsigned byte = device() & 0xff;
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Missing bytes of the last group count as zero and their digits become '='. The single
        // byte 0x4d gives n = 0x4d0000, digits 19 and 16, so "TQ==".
        const std::uint32_t n = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += i + 1 < bytes.size() ? kAlphabet[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

}  // namespace

OnlinePlayer EnsureOnlinePlayer(engine::PreferenceStore& store, const std::string& name) {
    // Id and secret are made as a pair: if either is missing both are replaced, so a new secret
    // never sits beside an old id.
    if (!store.HasKey(kPlayerIdKey) || !store.HasKey(kSecretKey)) {
        store.SetString(kPlayerIdKey, RandomHex(16));
        store.SetString(kSecretKey, RandomHex(32));
    }
    if (!name.empty()) {
        store.SetString(kNameKey, name);
        store.SetInt(kOnlineKey, 1);
    }
    return {store.GetString(kPlayerIdKey), store.GetString(kSecretKey), store.GetString(kNameKey)};
}

bool OnlineOn(const engine::PreferenceStore& store) {
    return store.GetInt(kOnlineKey) == 1 && !StoredOnlineName(store).empty();
}

void TurnOnlineOff(engine::PreferenceStore& store) { store.SetInt(kOnlineKey, 0); }

std::string StoredOnlineName(const engine::PreferenceStore& store) { return store.GetString(kNameKey); }

ScoreOutbox::ScoreOutbox(engine::PreferenceStore& store, std::string serverUrl) : store_(store), url_(std::move(serverUrl)) {}

ScoreOutbox::~ScoreOutbox() {
    if (!call_) return;
    // An answer taken in here removes a delivered game from the save, which would otherwise be
    // sent again on the next run. If the call is still not done, the entry simply stays queued.
    call_->Wait();
    if (call_->Done()) TakeIn(call_->Answer().status);
}

std::string OnlineName(const std::string& raw) {
    const auto first = raw.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    // Only outer spaces are cut; inner ones stay and count towards the length. " Al " becomes
    // "Al", two characters, and is refused.
    const std::string name = raw.substr(first, raw.find_last_not_of(' ') - first + 1);
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')) return "";
    return name.size() >= 3 && name.size() <= 16 ? name : "";
}

void ScoreOutbox::TakeIn(int status) {
    // Answered for good (kept, or refused for a reason another try would not change): the
    // game leaves the outbox. No answer, too many requests or a server in trouble: later.
    const bool done = status == 201 || (status >= 400 && status < 500 && status != 429);
    if (done) {
        std::vector<std::string> queue = Queue();
        if (!queue.empty()) queue.erase(queue.begin());
        StoreQueue(queue);
        backoff_ = std::chrono::milliseconds(500);
    } else {
        // The wait is set before it doubles: 500 ms after the first failure, then 1000, 2000 and
        // so on to 32000, then 60000 from there on.
        nextTry_ = std::chrono::steady_clock::now() + backoff_;
        backoff_ = std::min(backoff_ * 2, std::chrono::duration_cast<std::chrono::milliseconds>(kLongestBackoff));
    }
}

std::vector<std::string> ScoreOutbox::Queue() const {
    std::vector<std::string> out;
    const std::string text = store_.GetString(kOutboxKey);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t nl = std::min(text.find('\n', at), text.size());
        // Empty lines are skipped, so an empty replay, which encodes to "", never becomes an
        // entry. Base64 holds no newline, which is what lets one separate the entries.
        if (nl > at) out.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return out;
}

void ScoreOutbox::StoreQueue(const std::vector<std::string>& queue) {
    std::string text;
    for (const std::string& item : queue) text += item + "\n";
    store_.SetString(kOutboxKey, text);
}

void ScoreOutbox::Enqueue(const std::vector<std::uint8_t>& replayFile) {
    std::vector<std::string> queue = Queue();
    queue.push_back(Base64(replayFile));
    StoreQueue(queue);
}

std::size_t ScoreOutbox::Pending() const { return Queue().size(); }

int ScoreOutbox::LastStatus() const { return lastStatus_; }

void ScoreOutbox::Pump() {
    if (call_) {
        if (!call_->Done()) return;
        lastStatus_ = call_->Answer().status;
        call_.reset();
        // Must run before the queue is read below: after a final answer the next game can then go
        // out in this same call.
        TakeIn(lastStatus_);
    }
    const std::vector<std::string> queue = Queue();
    if (queue.empty() || url_.empty() || std::chrono::steady_clock::now() < nextTry_) return;
    // The empty name leaves the stored name and the ONLINE setting as they are.
    const OnlinePlayer player = EnsureOnlinePlayer(store_, "");
    if (player.name.empty()) return;  // online only once the player chose a name
    // The name holds only letters, digits and spaces, the ids hex digits: nothing to escape.
    const std::string body = "{\"player\":\"" + player.id + "\",\"secret\":\"" + player.secret + "\",\"name\":\"" +
                             player.name + "\",\"replay\":\"" + queue.front() + "\"}";
    call_ = std::make_unique<HttpCall>(url_, "/v1/scores", body, kSendTimeout);
}

}  // namespace services
