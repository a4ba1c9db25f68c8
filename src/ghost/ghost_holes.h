#pragma once
#include <cstddef>
#include <vector>

#include "game/shot.h"
#include "replay/replay_file.h"

namespace ghost {

// The shots a game took on one of its holes (0 is the first), each one's step counted from the
// hole's start; none when the replay does not say where its holes began, or never reached it.
std::vector<game::Shot> ShotsOfHole(const replay::Replay& game, std::size_t hole);

}  // namespace ghost
