#pragma once
#include <box2d/box2d.h>

#include <memory>

#include "autoplay/shot_flight.h"
#include "autoplay/shot_ground.h"
#include "autoplay/shot_model.h"

namespace autoplay {

// A scratch physics world with the course's ground and one ball, in which trial shots are played
// frame by frame the way the game plays them: the shot force once, the wind in every frame in
// which the ball is off the ground, fixed physics steps, and the reset when the ball leaves the view.
// While the ball is well clear of the ground its flight is computed without the world, step for
// step as the world would compute it; the world takes over again before the ball can touch anything.
class ShotSimulator {
public:
    explicit ShotSimulator(const ShotSetup& setup);
    ~ShotSimulator();
    ShotSimulator(const ShotSimulator&) = delete;
    ShotSimulator& operator=(const ShotSimulator&) = delete;

    // How far a trial is played: until the ball rests, or only until it is sure whether it will
    // come to rest in the cup (a ball that can no longer get there stops where it is).
    enum class Until { Rest, Decided };

    // Plays one shot with this force from the setup's ball state, for up to `maxSeconds` of game time.
    ShotOutcome Simulate(engine::Vec2 force, Until until = Until::Rest, float maxSeconds = 10);
    const ShotSetup& Setup() const { return setup_; }
    const ShotGround& Ground() const { return ground_; }
    int Simulations() const { return simulations_; }

private:
    b2Body* MakeBall();
    bool OnHoleLine(b2Vec2 centre) const;
    bool InsideCup(b2Vec2 centre) const;
    // The ball's energy per unit of mass: motion, spin and height above where the shot starts.
    float Energy(b2Vec2 position, b2Vec2 velocity, float spin) const;
    bool CannotReachCup(b2Vec2 position, float energy) const;

    ShotSetup setup_;
    ShotGround ground_;
    FreeFlight flight_;
    std::unique_ptr<b2World> world_;
    float lowestGround_ = 0;
    float gravity_ = 0;      // downwards, with the ball's gravity scale
    float spinEnergy_ = 0;   // energy per unit of mass and squared spin
    float baseHeight_ = 0;   // heights count from the ball's start
    int simulations_ = 0;
};

}  // namespace autoplay
