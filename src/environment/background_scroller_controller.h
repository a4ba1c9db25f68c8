#pragma once
#include <vector>

#include "engine/core/object.h"

namespace environment {

// Which backdrop tile is behind the camera, which under it and which ahead.
struct Chain {
    int tail = 0;
    int current = 1;
    int head = 2;
};

// Three backdrop tiles, `Range` apart, look endless as the camera travels right: each time the
// camera passes the next milestone, the tile furthest behind moves one tile beyond the front
// one, turned half round about the vertical axis so that it shows mirrored (mirrored neighbours
// always meet edge to edge). At most one tile moves per frame.
class BackGroundScrollerController : public engine::Component {
public:
    static constexpr float Range = 120.9f;  // tile width and spacing, world units

    std::vector<engine::GameObject*> backGround;  // tiles 0, 1, 2 from left to right
    Chain chain;
    float mileStone = Range;  // camera x at which the next tile moves

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
};

// Keeps its object at the main camera's height, so the backdrop stays on the horizon as the
// course climbs and falls; along x it stays put and the tiles are recycled instead.
class CameraHeightFollower : public engine::Component {
public:
    float offset = 0;  // height above the camera

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace environment
