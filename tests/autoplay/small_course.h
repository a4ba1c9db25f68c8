#pragma once
// Small courses drawn by hand for the shot search and its scratch world.
#include "autoplay/shot_model.h"

namespace test_courses {

// A course like the game's: a flat tee at height 0, a walled cup 2 wide and 3 deep with its
// bowl sampled as the game samples it, an optional hill on the way, and a ball at rest on the tee.
inline autoplay::ShotSetup Course(float holeX, float wind, float hill = 0) {
    autoplay::ShotSetup s;
    auto& pts = s.ground.emplace_back().points;
    pts = {{-5, 0}, {2, 0}};
    if (hill > 0) {
        float mid = holeX * 0.5f;
        pts.insert(pts.end(), {{mid - 3, 0}, {mid, hill}, {mid + 3, 0}});
    }
    const float u = 0.2f, ratio = 1.5f;
    engine::Vec2 bottom{holeX + 1, -3};
    pts.push_back({holeX, 0});
    pts.push_back({holeX, -1.5f});
    for (int k = 4; k >= 2; --k) pts.push_back({bottom.x - u * k, bottom.y + ratio * u * u * k * k});
    pts.push_back(bottom);
    for (int k = 2; k <= 5; ++k) pts.push_back({bottom.x + u * k, bottom.y + ratio * u * u * k * k});
    pts.push_back({holeX + 2, 0});
    pts.insert(pts.end(), {{holeX + 12, 0}, {holeX + 12, -100}, {-5, -100}});
    s.ball.position = {0, 0.3f};
    s.ball.linearDamping = 0.15f;
    s.ball.angularDamping = 2.5f;
    s.hole.leftRim = {holeX, 0};
    s.hole.rightRim = {holeX + 2, 0};
    s.hole.bottom = bottom;
    s.hole.lineStart = {bottom.x - 3 * u, bottom.y + ratio * 9 * u * u};
    s.hole.lineEnd = {bottom.x + 3 * u, bottom.y + ratio * 9 * u * u};
    s.windForce = wind;
    s.viewLeft = -2.5f;
    s.viewRight = holeX + 10;
    s.tee = s.ball.position;
    return s;
}


}  // namespace test_courses
