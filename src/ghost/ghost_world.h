#pragma once
#include <box2d/box2d.h>

#include <memory>

#include "autoplay/shot_ground.h"
#include "autoplay/shot_model.h"

namespace ghost {

// A physics world of the ghost's own: a copy of the hole's ground and one ball on its tee. The
// game's world never holds the ghost, so the player's ball can neither meet it nor be changed
// by it in any bit. Coordinates are the world's as they were when the copy was taken.
class GhostWorld {
public:
    explicit GhostWorld(const autoplay::ShotSetup& setup);
    ~GhostWorld();
    GhostWorld(const GhostWorld&) = delete;
    GhostWorld& operator=(const GhostWorld&) = delete;

    // A force for the next physics step, as the game's ball takes a shot or the wind.
    void Push(engine::Vec2 force);
    void Step(float dt);
    // Back on the tee, standing still, as the course puts a ball that left the view.
    void BackOnTee();

    engine::Vec2 Position() const;
    // The ball's own ground test: the wind pushes it only in the air.
    bool Grounded() const;
    // Across the hole line, as the course tests the player's ball.
    bool Sunk() const;
    // Neither moving nor turning to speak of.
    bool Still() const;
    // Past a side of the view it was taken with, or fallen away below the course.
    bool OutOfView() const;
    bool Lost() const;
    const autoplay::ShotSetup& Setup() const { return setup_; }

private:
    autoplay::ShotSetup setup_;
    autoplay::ShotGround ground_;
    std::unique_ptr<b2World> world_;
    b2Body* ball_ = nullptr;
    float lowestGround_ = 0;
};

}  // namespace ghost
