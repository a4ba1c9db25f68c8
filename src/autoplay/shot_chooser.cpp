#include "autoplay/shot_chooser.h"

#include <algorithm>
#include <cmath>

#include "autoplay/shot_force.h"
#include "autoplay/shot_sim.h"

namespace autoplay {

ShotChooser::ShotChooser(uint64_t seed, float skill, int maxSimulations)
    : rng_(seed), skill_(std::clamp(skill, 0.0f, 1.0f)), maxSimulations_(maxSimulations) {}

ShotChoice ShotChooser::Random(const DragLimits& limits) {
    ShotChoice c;
    c.angle = rng_.Uniform(5, 175);
    c.dragLength = rng_.Uniform(kMinDragLength, MaxDragLength(c.angle, limits));
    return c;
}

ShotChoice ShotChooser::WithAimingError(ShotChoice best, const DragLimits& limits, float miss) {
    best.angle += rng_.Normal() * miss * 10.0f;
    best.dragLength *= std::exp(rng_.Normal() * miss * 0.2f);
    best.dragLength = std::clamp(best.dragLength, kMinDragLength, MaxDragLength(best.angle, limits));
    return best;
}

ShotChoice ShotChooser::Choose(const ShotSetup& setup, const DragLimits& limits, int repeats, int rollBacks) {
    constexpr float kMissPerRepeat = 0.2f, kHarderPerRollBack = 0.25f;
    const float miss = std::max(1 - skill_, std::min(1.0f, kMissPerRepeat * static_cast<float>(std::max(repeats, 0))));
    if (miss <= 0) return FindBestShot(setup, limits, maxSimulations_);
    ShotChoice c = skill_ <= 0 ? Random(limits) : WithAimingError(FindBestShot(setup, limits, maxSimulations_), limits, miss);
    // A ball that keeps rolling back lies in a dip whose slope takes the chosen shots back down:
    // it is struck harder each time until it gets out.
    if (rollBacks > 0)
        c.dragLength = std::min(c.dragLength * (1 + kHarderPerRollBack * static_cast<float>(rollBacks)), MaxDragLength(c.angle, limits));
    // What the shot actually played will do.
    c.drag = DragForShot(c.angle, c.dragLength);
    ShotSimulator sim(setup);
    c.predicted = sim.Simulate(ShotForce(c.drag, setup.forcePerUnit));
    c.cost = ShotCost(c.predicted, setup);
    c.simulations += 1;
    return c;
}

}  // namespace autoplay
