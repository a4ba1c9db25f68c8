#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/ball_spin.h"
#include "game/layers.h"
#include "game/player_controller.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_object.h"
#include "scenes/scene_parts.h"

namespace scenes {

using engine::GameObject;

namespace {

// A short fading streak behind the ball in flight.
// Its colour is the theme's.
engine::TrailRenderer* AddTrail(GameObject& ball) {
    auto* trail = ball.AddComponent<engine::TrailRenderer>();
    trail->time = 0.45f;
    trail->startWidth = kBallRadius * 1.4f;
    trail->sortingOrder = 9;
    return trail;
}

// The ball object stays upright while its body spins; its picture turns with the body.
engine::SpriteRenderer* BuildPicture(GameObject& ball, engine::Rigidbody2D* body, const SceneAssets& assets) {
    GameObject* ballPicture = Create("Visual", "", &ball.transform);
    auto* ballSprite = ballPicture->AddComponent<engine::SpriteRenderer>();
    ballSprite->sprite = &assets.ball;
    ballSprite->sortingOrder = 10;
    ballPicture->AddComponent<game::BallSpin>()->body = body;
    // Its outline and halo, untinted and a little further back, so the ball shows on any ground.
    GameObject* edge = Create("Edge", "", &ball.transform);
    edge->transform.localPosition = {0, 0, 0.01f};
    auto* edgeSprite = edge->AddComponent<engine::SpriteRenderer>();
    edgeSprite->sprite = &assets.ballEdge;
    edgeSprite->sortingOrder = 10;
    return ballSprite;
}

}  // namespace

// The ball on the player layer: its body, its trail, its controls, its picture and its foot.
BallParts BuildBall(SceneAssets& assets) {
    GameObject* ball = Create("Ball", "Player");
    ball->layer = game::kPlayerLayer.index;
    ball->transform.localPosition = {0, 5000, 5};
    auto* body = ball->AddComponent<engine::Rigidbody2D>();
    body->mass = 3;
    body->linearDamping = 0.15f;
    body->angularDamping = 2.5f;
    body->syncRotation = false;
    auto* circle = ball->AddComponent<engine::CircleCollider2D>();
    circle->radius = kBallRadius;
    circle->SetMaterial(&assets.ballMaterial);
    BallParts parts;
    parts.trail = AddTrail(*ball);
    parts.controller = ball->AddComponent<game::PlayerController>();
    parts.picture = BuildPicture(*ball, body, assets);
    DressBallAsChosenCharacter(*ball);
    GameObject* checkGround = Create("CheckGround", "", &ball->transform);
    checkGround->transform.localPosition = {0, -kBallRadius, 0};
    parts.checkGround = &checkGround->transform;
    return parts;
}

}  // namespace scenes
