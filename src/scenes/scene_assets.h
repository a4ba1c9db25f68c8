#pragma once
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "scenes/palette.h"

namespace scenes {

// The ball's size: its collider, its picture, its trail, its foot and the arrows all follow it.
inline constexpr float kBallRadius = 0.3f;

// Scene content that outlives one load of the scene: materials and pictures.
struct SceneAssets {
    engine::Material groundMaterial{"Ground", {{"_Color", palette::kGround}}};
    engine::PhysicsMaterial2D ballMaterial{0.03f, 0.2f};
    engine::PhysicsMaterial2D groundGrip{0.6f, 0.0f};
    engine::Sprite ball, arrowBody, arrowHead, flag;

    SceneAssets();
};

// Made on the first load of the scene, kept for every later one.
SceneAssets& Assets();

}  // namespace scenes
