#include "engine/store/stored_time.h"

#include <charconv>
#include <functional>
#include <set>
#include <string>

#include "engine/core/runtime.h"
#include "engine/store/preferences.h"

namespace engine {

namespace {

// Ticks from 0001-01-01 to 1970-01-01, the system clock's epoch.
constexpr std::int64_t kTicksBeforeUnixEpoch = 621'355'968'000'000'000;
constexpr std::uint64_t kLocalMarker = std::uint64_t{1} << 63;
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;

}  // namespace

std::int64_t EncodeLocalTime(Instant at) {
    // Instants are held as UTC already: what the offset would take off a local clock reading is
    // exactly what the reading added to the instant.
    std::int64_t ticks = at.time_since_epoch().count() + kTicksBeforeUnixEpoch;
    // A count of -1 wraps to 2^62 - 1, so an instant before year 1 does not decode to itself.
    if (ticks < 0) ticks += std::int64_t{1} << 62;
    // The Unix epoch, 621355968000000000 ticks, becomes -8602016068854775808.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & kTicksMask) | kLocalMarker);
}

Instant DecodeLocalTime(std::int64_t encoded) {
    // Bits 62 and 63 are dropped unchecked, so a number without the marker decodes too: 0 gives
    // 0001-01-01.
    auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(encoded) & kTicksMask);
    return Instant{Ticks{ticks - kTicksBeforeUnixEpoch}};
}

std::optional<Instant> ParseStoredTime(std::string_view text) {
    std::int64_t encoded = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), encoded);
    // Parsing stops at the first non-digit, so the end check rejects "12x"; empty or overflowing
    // text sets error.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return DecodeLocalTime(encoded);
}

void StoreTime(PreferenceStore& store, std::string_view key, Instant at) {
    store.SetString(key, std::to_string(EncodeLocalTime(at)));
    store.Flush();
}

Instant GetTime(const PreferenceStore& store, std::string_view key, Instant defaultTime) {
    if (!store.HasKey(key)) return defaultTime;
    std::string text = store.GetString(key, "");
    if (auto at = ParseStoredTime(text)) return *at;
    // Said once for each key and stored text: times are read every second while the gift shows.
    static std::set<std::string, std::less<>> reported;
    std::string message = "Stored time under ";
    if (text.empty())
        message.append(key).append(" is not a time (no text, or not a text at all); using the default");
    else
        message.append(key).append(" is not a time: \"").append(text).append("\"; using the default");
    if (reported.insert(message).second) Runtime::Get().LogWarning(message);
    return defaultTime;
}

}  // namespace engine
