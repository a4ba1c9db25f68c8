#pragma once
#include <string>

#include "engine/math/math.h"
#include "engine/render/sprite.h"

namespace environment {

// One colour theme of the course: the backdrop's picture and band tint, and the colours of the
// ground, the sky's two ends, the falling particles, the ball and its trail.
struct BackgroundType {
    std::string name;  // for the scene's author; the game does not read it
    const engine::Sprite* backgroundImage = nullptr;
    engine::Color backgroundColor{};
    engine::Color groundColor{};
    engine::Color effectFallingColor{};
    engine::Color skyColor{};   // the top of the sky
    engine::Color skyColor2{};  // the horizon
    engine::Color ballColor{};
    engine::Color trailColor{};
    engine::Color edgeColor{};  // the band along the top of the ground (sand, snow)
};

}  // namespace environment
