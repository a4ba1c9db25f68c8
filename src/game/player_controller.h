#pragma once
#include "engine/core/event.h"
#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine {
class Rigidbody2D;
class CircleCollider2D;
class TrailRenderer;
}  // namespace engine

namespace game {

class CameraTravel;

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
    bool canDrag = true;  // at rest at the latest rest test
    engine::Color cannotShootColor{};
    engine::Color canShootColor{};
    float checkRate = 0.2f;
    float startTime = 0;
    engine::Vec3 currentPlayerPosition{};
    engine::Transform* checkGround = nullptr;
    float checkGroundRadius = 0.1f;
    int layer = 0;
    bool isGrounded = false;
    engine::CircleCollider2D* cCollider = nullptr;
    bool checkTwo = false;  // the death has been reported for this exhaustion of strokes
    bool canHit = true;     // shots are allowed (no hole line touched, no camera travel)
    bool isHoldingMouse = false;
    engine::TrailRenderer* trailRender = nullptr;
    float timeTrail = 0;

    // The stroke budget: spent by shots, earned by sunk holes, refilled by the continue.
    int Hitcount() const { return hitcount; }
    void EarnStrokes(int strokes) { hitcount += strokes; }
    // The continue was taken: this many strokes, and a later exhaustion is reported again.
    void GrantContinue(int strokes);
    // For a scene or a test that sets up a game.
    void SetStrokes(int strokes) { hitcount = strokes; }

    void Die();
    void CheckObjectMoving();
    void MouseInput();
    void DisableTrail();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    engine::Coroutine CheckHitCount();
    engine::Coroutine CRDisableTrail();
    bool CameraIsMoving() const;
    engine::Vec3 PointerWorld() const;
    void PlaceArrows();
    int hitcount = 5;  // strokes left
    CameraTravel* cameraTravel_ = nullptr;
};

}  // namespace game
