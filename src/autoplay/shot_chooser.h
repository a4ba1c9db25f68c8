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

    ShotChoice Choose(const ShotSetup& setup, const DragLimits& limits);

private:
    ShotChoice Random(const DragLimits& limits);
    ShotChoice WithAimingError(ShotChoice best, const DragLimits& limits);

    Rng rng_;
    float skill_;
    int maxSimulations_;
};

}  // namespace autoplay
