#pragma once
#include <vector>

#include "engine/math/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace course {

// Knows which of the two segments is being played and how high its surface lies.
class GroundManager : public engine::Component {
public:
    engine::GameObject* groundHolder1 = nullptr;
    engine::GameObject* groundHolder2 = nullptr;
    int currentGround = 2;
    engine::PolygonCollider2D* holderCollider1 = nullptr;
    engine::PolygonCollider2D* holderCollider2 = nullptr;

    // Middle height of generator groundIndex's surface in its local frame; -1 for another index.
    float GetCenterY(int groundIndex) const;
    // Highest / lowest y, leaving out the last two points (a segment's bottom corners).
    static float FindYMax(const std::vector<engine::Vec2>& points);
    static float FindYMin(const std::vector<engine::Vec2>& points);

protected:
    void Start() override;

private:
    engine::Coroutine CRGetPolygonColliders();
};

}  // namespace course
