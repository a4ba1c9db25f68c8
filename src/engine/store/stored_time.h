#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/time/wall_clock.h"

namespace engine {

class PreferenceStore;

// Times in the save file are the decimal text of a signed 64-bit number: bit 63 marks a local
// time (so the number is always negative), bit 62 is 0, and bits 0 to 61 hold the instant as UTC
// ticks of 100 ns since 0001-01-01 00:00:00. A local time has its UTC offset taken off when encoded.
std::int64_t EncodeLocalTime(Instant at);
// The instant held in an encoded time; the local offset is put back only when it is shown.
Instant DecodeLocalTime(std::int64_t encoded);
// A stored text that is a whole 64-bit number, decoded; nothing for anything else.
std::optional<Instant> ParseStoredTime(std::string_view text);

// Stores `at` under `key` and makes it durable at once.
void StoreTime(PreferenceStore& store, std::string_view key, Instant at);
// The time stored under `key`; `defaultTime` when it is absent. Anything else that is not a time
// (an empty text, a text that is no number, a number, a blob or NULL stored under it) is logged,
// once for each key and value, and reads as `defaultTime` too; it is left for the caller to replace.
Instant GetTime(const PreferenceStore& store, std::string_view key, Instant defaultTime);

}  // namespace engine
