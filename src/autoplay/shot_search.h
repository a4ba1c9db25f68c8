#pragma once
#include "autoplay/drag_limits.h"
#include "autoplay/shot_model.h"

namespace autoplay {

struct ShotChoice {
    float angle = 0;       // degrees: 0 to the right, 90 straight up
    float dragLength = 0;  // world units
    engine::Vec2 drag{};   // release point minus press point, world units
    ShotOutcome predicted; // what the trial of the shot gave
    float cost = 0;        // 0 for a sunk shot; else about the distance left to the hole
    int simulations = 0;   // trial shots played to choose it
};

// Looks for the best shot by playing trial shots in a scratch world: one that comes to rest in
// the hole and keeps doing so when played slightly off, else the one that ends nearest the hole.
// At most `maxSimulations` trials are played.
ShotChoice FindBestShot(const ShotSetup& setup, const DragLimits& limits, int maxSimulations);

// How bad an outcome is: 0 when sunk, else about the distance left to the hole.
float ShotCost(const ShotOutcome& outcome, const ShotSetup& setup);

}  // namespace autoplay
