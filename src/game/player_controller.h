#pragma once
#include "engine/core/event.h"
#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine {
class Rigidbody2D;
class CircleCollider2D;
class TrailRenderer;
}  // namespace engine

namespace camera {
class CameraFollow;
}

namespace game {

// The ball: drag-to-shoot input, the stroke budget, wind while airborne, the rest test and the
// report of the ball's death when it rests with no stroke left.
class PlayerController : public engine::Component {
public:
    static inline engine::Event<> PlayerDied;

    engine::Vec3 lastPosition{};
    engine::Vec3 newPosition{};
    bool trackMouse = false;
    float force = 200;
    engine::GameObject* invisibleArrow = nullptr;
    engine::GameObject* arrow = nullptr;
    engine::Rigidbody2D* myRB = nullptr;
    engine::GameObject* targetInArrow = nullptr;
    engine::GameObject* targetArrow = nullptr;
    bool canDrag = true;
    int hitcount = 5;
    engine::Color isNotMoving{};
    engine::Color isMoving{};
    float checkRate = 0.2f;
    float startTime = 0;
    engine::Vec3 currentPlayerPosition{};
    engine::Transform* checkGround = nullptr;
    float checkGroundRadius = 0.1f;
    int layer = 0;
    bool isGrounded = false;
    engine::CircleCollider2D* cCollider = nullptr;
    bool checkTwo = false;
    bool canHit = true;
    bool isHoldingMouse = false;
    engine::TrailRenderer* trailRender = nullptr;
    float timeTrail = 0;

    void Die();
    void CheckObjectMoving();
    void MouseInput();
    void DisableTrail();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Coroutine CheckHitCount();
    engine::Coroutine DisableTrail_IEnum();
    bool CameraIsMoving() const;
    engine::Vec3 PointerWorld() const;
    void PlaceArrows();
    camera::CameraFollow* cameraFollow_ = nullptr;
};

}  // namespace game
