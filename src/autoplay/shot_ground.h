#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "autoplay/shot_model.h"

namespace autoplay {

// The course's ground as the trial shots meet it: the outlines cleaned up as the game's polygon
// colliders clean them, and every edge at hand for quick distance tests, so that a ball far from
// the ground is recognised without asking the physics world.
class ShotGround {
public:
    struct Loop {
        std::vector<b2Vec2> points;  // counter-clockwise: solid from outside
        float friction = 0;
        float restitution = 0;
    };

    explicit ShotGround(const std::vector<GroundLoop>& loops);

    const std::vector<Loop>& Loops() const { return loops_; }
    // The game's ground test: whether the circle overlaps any edge.
    bool Overlaps(b2Vec2 centre, float radius) const;
    // Distance from p to the nearest edge's surface; anything at or beyond `limit` is `limit`.
    float Clearance(b2Vec2 p, float limit) const;
    // The lowest ground point above `floor` (the bottom corners of a segment lie far below).
    float LowestAbove(float floor) const;
    // The highest outline point with x in [x0, x1]; a ball has to rise above it to get across.
    // Lower than anything when there is none.
    float PeakBetween(float x0, float x1) const;

private:
    struct Edge {
        b2EdgeShape shape;
        b2AABB box;
    };
    // The edges are filed in columns of the course, so that a test looks only at those nearby.
    int Column(float x) const;  // -1 left of the first, columns_ right of the last
    float ColumnStart(int column) const;
    void IndexColumns();

    std::vector<Loop> loops_;
    std::vector<Edge> edges_;
    std::vector<b2Vec2> byX_;  // every outline point, from left to right
    float left_ = 0;           // where the first column starts
    float columnWidth_ = 1;
    int columns_ = 0;
    std::vector<int> columnStart_;  // edges of column c: columnEdges_[columnStart_[c] .. columnStart_[c + 1])
    std::vector<int> columnEdges_;
    std::vector<b2AABB> columnBox_;  // the box around each column's edges
};

}  // namespace autoplay
