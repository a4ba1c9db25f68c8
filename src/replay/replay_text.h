#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "replay/replay_file.h"

namespace replay {

// A replay as text for the save (base64 of the file's bytes), and back; a text that is no
// replay gives nothing.
std::string ToText(const Replay& replay);
std::optional<Replay> FromText(std::string_view text);

}  // namespace replay
