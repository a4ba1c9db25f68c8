/*
 * Finds the polygon colliders of the two ground holders shortly after start and answers how high a
 * segment's surface lies. The answer is the midpoint between the highest and lowest surface point,
 * read from the collider's path on each call. Until the coroutine has found the colliders, the
 * height comes back as -1.
 */
#include "course/ground_manager.h"

#include "engine/system/engine.h"

namespace course {

void GroundManager::Start() {
    currentGround = 2;
    StartCoroutine(CRGetPolygonColliders());
}

engine::Coroutine GroundManager::CRGetPolygonColliders() {
    // The generators attach their colliders in their own start-up; let them all run first.
    co_await engine::WaitForSeconds{0.1f};
    holderCollider1 = groundHolder1 ? groundHolder1->GetComponent<engine::PolygonCollider2D>() : nullptr;
    if (!holderCollider1) engine::Engine::Get().LogWarning("missing collider1");
    holderCollider2 = groundHolder2 ? groundHolder2->GetComponent<engine::PolygonCollider2D>() : nullptr;
    if (!holderCollider2) engine::Engine::Get().LogWarning("missing collider2");
}

float GroundManager::GetCenterY(int groundIndex) const {
    if (groundIndex != 1 && groundIndex != 2) return -1;
    const engine::PolygonCollider2D* c = groundIndex == 1 ? holderCollider1 : holderCollider2;
    if (!c || c->Points().empty()) return -1;
    const auto& pts = c->Points();
    return (FindYMax(pts) + FindYMin(pts)) * 0.5f;
}

// The loop stops at size - 3 to pass over the bottom corners: of 10 points it looks at 0 to 7. The
// list must not be empty, which GetCenterY checks first.
float GroundManager::FindYMax(const std::vector<engine::Vec2>& points) {
    float r = points[0].y;
    for (int k = 0; k <= static_cast<int>(points.size()) - 3; ++k)
        if (points[k].y > r) r = points[k].y;
    return r;
}

float GroundManager::FindYMin(const std::vector<engine::Vec2>& points) {
    float r = points[0].y;
    for (int k = 0; k <= static_cast<int>(points.size()) - 3; ++k)
        if (points[k].y < r) r = points[k].y;
    return r;
}

}  // namespace course
