#pragma once
#include <box2d/box2d.h>

#include <memory>

#include "autoplay/shot_model.h"

namespace autoplay {

// A scratch physics world with the course's ground and one ball, in which trial shots are played
// frame by frame the way the game plays them: the shot force once, the wind in every frame in
// which the ball is off the ground, fixed physics steps, and the reset when the ball leaves the view.
class ShotSimulator {
public:
    explicit ShotSimulator(const ShotSetup& setup);
    ~ShotSimulator();
    ShotSimulator(const ShotSimulator&) = delete;
    ShotSimulator& operator=(const ShotSimulator&) = delete;

    // Plays one shot with this force from the setup's ball state, up to `maxFrames` frames.
    ShotOutcome Simulate(engine::Vec2 force, int maxFrames = 300);
    const ShotSetup& Setup() const { return setup_; }
    int Simulations() const { return simulations_; }

private:
    b2Body* MakeBall();
    bool Grounded(const b2Body* ball) const;
    bool OnHoleLine(b2Vec2 centre) const;
    bool InsideCup(b2Vec2 centre) const;

    ShotSetup setup_;
    std::unique_ptr<b2World> world_;
    float lowestGround_ = 0;
    int simulations_ = 0;
};

}  // namespace autoplay
