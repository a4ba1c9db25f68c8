#pragma once
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "scenes/palette.h"

namespace scenes {

// The ball's size: its collider, its picture, its trail, its foot and the arrows all follow it.
inline constexpr float kBallRadius = 0.3f;
inline constexpr float kCoinRadius = 0.6f;

// Scene content that outlives one load of the scene: materials and pictures.
struct SceneAssets {
    engine::Material groundMaterial{"Ground", {{"_Color", palette::kGround}}};
    engine::Material edgeMaterial{"GroundEdge", {{"_Color", palette::kGrassEdge}}};
    engine::Material skyMaterial{"Sky", {{"_Color", palette::snow::kSkyTop}, {"_Color2", palette::snow::kSkyHorizon}}};
    engine::PhysicsMaterial2D ballMaterial{0.03f, 0.2f};
    engine::PhysicsMaterial2D groundGrip{0.6f, 0.0f};
    engine::Sprite ball, arrowBody, arrowHead, flag;
    // The ball's outline and halo, kept apart from its picture because that is tinted with the look.
    engine::Sprite ballEdge;
    // A refused shot's arrow: a dashed shaft and a bar across the tip. Each part has its edges.
    engine::Sprite refusedArrowBody, refusedArrowHead;
    engine::Sprite arrowBodyEdge, arrowHeadEdge, refusedArrowBodyEdge, refusedArrowHeadEdge;
    // The backdrop tiles' pictures of the two themes, the band under them, a coin, the wind arrow.
    engine::Sprite dunes, snowyRidges, tileBand, coin, windHead;

    SceneAssets();
};

// Made on the first load of the scene, kept for every later one.
SceneAssets& Assets();

}  // namespace scenes
