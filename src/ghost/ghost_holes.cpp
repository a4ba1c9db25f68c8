/*
 * Picks one hole's shots out of a recorded game by comparing release steps with the holes' starts.
 */
#include "ghost/ghost_holes.h"

#include <limits>

namespace ghost {

std::vector<game::Shot> ShotsOfHole(const replay::Replay& game, std::size_t hole) {
    std::vector<game::Shot> shots;
    if (hole >= game.holeStarts.size()) return shots;
    const std::uint64_t start = game.holeStarts[hole];
    // The last hole has no next start to end it, so its range stays open.
    const std::uint64_t end = hole + 1 < game.holeStarts.size() ? game.holeStarts[hole + 1] : std::numeric_limits<std::uint64_t>::max();
    for (game::Shot shot : game.shots)
        if (shot.releaseStep >= start && shot.releaseStep < end) {
            // With starts 0 and 500, a shot released at 620 belongs to hole 1 and becomes 120.
            shot.releaseStep -= start;
            shots.push_back(shot);
        }
    return shots;
}

}  // namespace ghost
