#pragma once
#include <cstdint>

#include "autoplay/rng.h"
#include "autoplay/shot_search.h"

namespace autoplay {

// Picks each shot for a player of some skill: skill 1 plays the best shot the search finds,
// lower skills add aiming errors to it that grow as the skill falls, skill 0 shoots at random.
class ShotChooser {
public:
    ShotChooser(uint64_t seed, float skill, int maxSimulations = 160);

    // repeats: how many shots in a row were played from this spot and ended back on it. The same
    // shot would end the same way again, so the aim is moved, more with each such miss.
    // rollBacks: how many of them rolled back down to it (rather than going out and being put
    // back): each such shot is struck harder than the last.
    ShotChoice Choose(const ShotSetup& setup, const DragLimits& limits, int repeats = 0, int rollBacks = 0);

private:
    ShotChoice Random(const DragLimits& limits);
    ShotChoice WithAimingError(ShotChoice best, const DragLimits& limits, float miss);

    Rng rng_;
    float skill_;
    int maxSimulations_;
};

}  // namespace autoplay
