#pragma once
#include <optional>

#include "engine/core/event.h"
#include "engine/math/math.h"
#include "engine/core/object.h"
#include "game/aim.h"
#include "game/ball_def.h"
#include "game/key_aim.h"
#include "game/shot.h"

namespace engine {
class Rigidbody2D;
class CircleCollider2D;
class TrailRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CameraTravel;

// The ball: drag-to-shoot input, wind while airborne, the rest test and the report of the
// ball's death when it rests with no stroke left. The strokes belong to the round.
class PlayerController : public engine::Component {
public:
    static inline engine::Event<> PlayerDied;
    // A shot was taken: it cost a stroke and the ball is on its way.
    static inline engine::Event<> ShotTaken;
    // The ball came to rest after a shot, this far (world units) from where it was struck.
    static inline engine::Event<float> ShotEnded;
    // A ball that for kCreepSeconds moves no faster than kCreepSpeed (world units per second),
    // or stays within kCreepRadius of where it was, counts as at rest, whatever friction leaves
    // it doing: a creep on a slope or a rocking in a dip must not hold the game up.
    static constexpr float kCreepSpeed = 0.05f;
    static constexpr float kCreepRadius = 0.05f;
    static constexpr float kCreepSeconds = 1.0f;
    // A slow roll that goes on and on (down a long gentle slope just faster than a creep) counts
    // as at rest too, only later: the player is never left waiting minutes for the ball.
    static constexpr float kSlowRollSpeed = 0.10f;
    static constexpr float kSlowRollSeconds = 5.0f;
    // A release closer than this to its press is no shot: 15 pixels on a 960-pixel-high view,
    // scaled with the view.
    static constexpr float kDeadZoneReferencePixels = 15;
    static constexpr float kReferenceScreenHeight = 960;
    static float DeadZonePixels();

    BallDef def;  // how the ball plays, from the scene
    engine::Vec3 lastPosition{};  // world point where the drag began
    engine::Vec3 newPosition{};  // world point the drag has reached
    bool trackMouse = false;  // a drag is being aimed
    engine::GameObject* arrow = nullptr;  // the visible aiming arrow
    engine::Rigidbody2D* myRB = nullptr;  // the ball's body
    bool canDrag = true;  // at rest at the latest rest test
    float startTime = 0;  // when the next rest test is due
    engine::Vec3 currentPlayerPosition{};  // position at the last rest test
    engine::Transform* checkGround = nullptr;  // the point below the ball that tests for ground
    bool isGrounded = false;  // touching the ground this frame: no wind
    engine::CircleCollider2D* cCollider = nullptr;  // the ball's collider
    bool canHit = true;     // shots are allowed (no hole line touched, no camera travel)
    bool isHoldingMouse = false;  // a press made during a camera travel: ignored until released
    engine::TrailRenderer* trailRender = nullptr;  // the ball's trail
    float timeTrail = 0;  // the trail's configured length in seconds

    // The aim in progress: a drag out of the dead zone that a release would turn into this force
    // (zero when no aim is shown).
    bool IsAiming() const;
    engine::Vec2 AimForce() const;
    // The aim's share of the strongest shot: 0 for a putt, 1 at the cap (def.maxDrag) and
    // beyond. The arrow's heat and the power meter show it.
    float AimPower() const;

    void Die();
    void CheckObjectMoving();
    void MouseInput();
    // A game is in play: only then do the arrow keys and a controller aim. Set by the game controller.
    bool inPlay = false;
    // The arrow keys or a controller aim with the same arrow and preview; confirm shoots.
    void KeyInput();
    bool IsKeyAiming() const { return keyAiming_; }
    void HideAim();
    void DisableTrail();
    // The ball was moved to a tee: no ribbon from where it was, and a new hole's shot count.
    void CutTrail();
    void PlacedOnTee();
    int ShotsThisHole() const { return shotsThisHole_; }
    // A shot played back as it was struck (a replay): it is struck on the first frame of its
    // physics step, or of a later one, on which a shot may be taken, without the pointer.
    void QueueShot(const Shot& shot) { queuedShot_ = shot; }
    bool HasQueuedShot() const { return queuedShot_.has_value(); }
    // false while a replay plays the shots: the pointer aims and shoots nothing then.
    bool pointerShots = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    bool MayStrike() const;
    void Strike(engine::Vec2 direction, float force);
    void StrikeQueuedShot();
    engine::Coroutine CheckHitCount();
    engine::Coroutine CRDisableTrail();
    bool CameraIsMoving() const;
    static int Strokes();  // the round's strokes left
    engine::Vec3 PointerWorld() const;
    void PlaceArrows();
    // Works out the aim from the drag and shows it with the arrow.
    void FollowPointer(engine::Vec2 pointer);
    bool InDeadZone(engine::Vec2 pointer) const;
    // The end of a drag at pointer: the shot when it is allowed, else nothing.
    void Release(engine::Vec2 pointer);
    void EndKeyAim();
    KeyAim keyAim_;
    bool keyAiming_ = false;
    void Shifted(engine::Vec3 offset);  // the world moved back by offset
    engine::Vec2 pressPixel_{};  // where the drag was pressed, in view pixels
    Aim aim_;  // the drag's aim, as of the latest frame of the drag
    bool trailTimeRead_ = false;
    int shotsThisHole_ = 0;
    bool shotInFlight_ = false;   // a shot was struck and has not yet come to rest
    engine::Vec3 shotStart_{};
    float creepSeconds_ = 0;     // how long the ball has moved no faster than a creep
    float slowRollSeconds_ = 0;  // how long it has moved no faster than a slow roll
    engine::Vec3 creepAnchor_{};  // where the ball was when the creep began
    float lastRestTest_ = 0;     // when the latest rest test ran
    CameraTravel* cameraTravel_ = nullptr;
    std::optional<Shot> queuedShot_;
    engine::Transform* arrowBody_ = nullptr;  // the arrow's shaft, stretched with the drag
    engine::Transform* arrowHead_ = nullptr;
    engine::SpriteRenderer* arrowSprites_[2] = {};  // shaft and head, tinted with the force
    engine::SpriteRenderer* arrowEdges_[2] = {};    // their outlines and halos
    // The arrow's pictures for a shot that would be taken or refused.
    void ShowArrowFor(bool taken);
    // A refused release: the ball's picture shakes a moment, its body stays where it is.
    engine::Coroutine ShakeRefused();
    bool shaking_ = false;
};

}  // namespace game
