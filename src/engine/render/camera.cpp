/*
 * Converts points between world, viewport and screen for an orthographic camera and finds the main
 * one. Awake and OnDestroy maintain the shared list that Main searches. The screen conversions go
 * through the viewport ones, and each pair undoes the other up to rounding.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::Awake() { Cameras().push_back(this); }

void Camera::OnDestroy() { std::erase(Cameras(), this); }

Camera* Camera::Main() {
    // With several matches, the one whose Awake ran first wins.
    for (Camera* c : Cameras()) {
        GameObject* o = c->gameObject();
        if (!o->Destroyed() && o->ActiveInHierarchy() && o->tag == "MainCamera") return c;
    }
    return nullptr;
}

float Camera::Aspect() const {
    const Runtime& e = Runtime::Get();
    // Divided as floats: 540 by 960 gives 0.5625, where whole numbers would give 0.
    return static_cast<float>(e.ScreenWidth()) / static_cast<float>(e.ScreenHeight());
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 c = transform().Position();
    float halfH = orthographicSize, halfW = orthographicSize * Aspect();
    // With size 5 and aspect 0.5625, halfW is 2.8125, so a point 2.8125 right of the camera lands
    // at x = 1.
    return {(world.x - c.x) / (2 * halfW) + 0.5f, (world.y - c.y) / (2 * halfH) + 0.5f, world.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec3 c = transform().Position();
    float halfH = orthographicSize, halfW = orthographicSize * Aspect();
    return {c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * halfH, c.z + v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Runtime& e = Runtime::Get();
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(e.ScreenWidth()), v.y * static_cast<float>(e.ScreenHeight()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Runtime& e = Runtime::Get();
    return ViewportToWorldPoint({screen.x / static_cast<float>(e.ScreenWidth()),
                                 screen.y / static_cast<float>(e.ScreenHeight()), screen.z});
}

}  // namespace engine
