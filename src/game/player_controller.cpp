/*
 * Runs the ball frame by frame: it finds the ground, tests for rest, adds wind in the air and
 * turns a drag, held keys or a queued shot into a force on the body. Pointer and keys share one
 * path, FollowPointer to work out aim_ and Release to shoot or refuse, while a queued shot goes
 * straight to Strike. All three pass MayStrike, whose canDrag is opened by the rest test and
 * closed by Strike. World points kept between frames move with the world's shift, so distances
 * measured across a shift stay true.
 */
#include "game/player_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world_shift.h"
#include "engine/render/camera.h"
#include "engine/system/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/render/trail_renderer.h"
#include "game/camera_travel.h"
#include "game/round.h"
#include "game/wind.h"
#include "sound/sound_manager.h"

namespace game {

using engine::Engine;
using engine::Time;
using engine::Vec2;
using engine::Vec3;

void PlayerController::OnEnable() {
    engine::WorldShift::Shifted.Subscribe(this, [this](Vec3 offset) { Shifted(offset); });
    trailRender = gameObject()->GetComponent<engine::TrailRenderer>();
    // Read once: the trail's time is 0 for a moment after the ball is put back on the tee, and
    // the pause menu may disable and enable the ball just then.
    if (trailRender && !trailTimeRead_) {
        timeTrail = trailRender->time;
        trailTimeRead_ = true;
    }
}

void PlayerController::OnDisable() {
    engine::WorldShift::Shifted.Unsubscribe(this);
    if (keyAiming_) EndKeyAim();  // paused or over: a key aim does not wait for the return
    if (shaking_) {  // its coroutine stops here: the picture goes back on the ball
        // ShakeRefused moves only x, so only x is put back. shaking_ is cleared as well, or no
        // later refusal could start a shake.
        for (const char* name : {"Visual", "Edge"})
            if (engine::Transform* part = transform().Find(name)) part->localPosition.x = 0;
        shaking_ = false;
    }
}

void PlayerController::Shifted(Vec3 offset) {
    // Every point the ball keeps is in the world, and so are the arrows it places.
    const Vec3 d{offset.x, offset.y, 0};
    // A shot struck at x 95 with the ball now at 120 becomes -5 and 20 after a shift of 100: still
    // 25 units apart. pressPixel_ is in view pixels and stays out of this.
    for (Vec3* p : {&lastPosition, &newPosition, &currentPlayerPosition, &shotStart_, &creepAnchor_}) *p = *p - d;
    if (arrow) arrow->transform.SetPosition(arrow->transform.Position() - d);
}

void PlayerController::Start() {
    Vec3 p = transform().Position();
    transform().SetPosition({p.x, p.y, 5});
    // The first rest test is due on the first frame after this moment.
    startTime = Time::Now();
    lastRestTest_ = startTime;
    myRB = gameObject()->GetComponent<engine::Rigidbody2D>();
    if (arrow) {
        arrow->SetActive(false);
        // Its parts, found once rather than by name on every frame of an aim.
        arrowBody_ = arrow->transform.Find("Body");
        arrowHead_ = arrow->transform.Find("Head");
        // Index 0 is the shaft and 1 the head; ShowArrowFor counts on this order.
        for (int i = 0; i < 2; ++i)
            if (engine::Transform* part = i == 0 ? arrowBody_ : arrowHead_) {
                arrowSprites_[i] = part->gameObject()->GetComponent<engine::SpriteRenderer>();
                if (engine::Transform* edge = part->Find("Edge"))
                    arrowEdges_[i] = edge->gameObject()->GetComponent<engine::SpriteRenderer>();
            }
    }
    cCollider = gameObject()->GetComponent<engine::CircleCollider2D>();
    if (cCollider && cCollider->Material()) {
        cCollider->Material()->SetFriction(def.friction);
        cCollider->Material()->SetBounciness(def.bounciness);
    }
    cameraTravel_ = CameraTravel::OfMainCamera();
}

bool PlayerController::CameraIsMoving() const { return cameraTravel_ && cameraTravel_->IsTravelling(); }

void PlayerController::Update() {
    // Without a probe point, the ball's own centre is tested for ground.
    Vec3 g = checkGround ? checkGround->Position() : transform().Position();
    isGrounded = Engine::Get().Physics().OverlapCircle(g.xy(), def.checkGroundRadius, def.groundLayer) != nullptr;
    CheckObjectMoving();
    const Round* round = Round::Current();
    const float wind = round ? round->HoleWind().Force() : 0;
    if (!isGrounded && myRB) myRB->AddForce({-Wind::FramePush(wind, Time::deltaTime), 0});
    // A check starts on each frame the ball lies ready with no stroke left, so several can be
    // waiting at once; ReportOutOfStrokes decides whether one of them reports the death.
    if (canDrag && Strokes() == 0) StartCoroutine(CheckHitCount());
    KeyInput();
    MouseInput();
    StrikeQueuedShot();
    // Cleared after MouseInput has run, so the release that ends an ignored press is ignored too.
    if (isHoldingMouse && Engine::Get().GetInput().GetMouseButtonUp()) isHoldingMouse = false;
    // Comes after the input, which may have shown the arrow again in this same frame.
    if (CameraIsMoving() && arrow) arrow->SetActive(false);
}

// Runs once per checkRate, not per frame, and decides whether canDrag is open. The speed limits
// are scaled by the time that really passed since the last test: over 0.2 seconds a creep is at
// most 0.01 units and a slow roll at most 0.02.
void PlayerController::CheckObjectMoving() {
    if (Time::Now() <= startTime) return;
    Vec3 pos = transform().Position();
    // Compares the two distances from the world origin, not the distance between the points.
    bool atRest = std::fabs(currentPlayerPosition.Length() - pos.Length()) < 0.0008f;
    float interval = Time::Now() - lastRestTest_;
    lastRestTest_ = Time::Now();
    bool slow = engine::Distance(currentPlayerPosition, pos) <= kCreepSpeed * interval;
    bool near = engine::Distance(creepAnchor_, pos) <= kCreepRadius;
    // Either sign of a creep keeps the count running. The anchor moves only when both fail, so a
    // ball rocking within 0.05 units of one spot adds up its time even if it is quick.
    if (slow || near) {
        creepSeconds_ += interval;
    } else {
        creepSeconds_ = 0;
        creepAnchor_ = pos;
    }
    if (engine::Distance(currentPlayerPosition, pos) <= kSlowRollSpeed * interval) {
        slowRollSeconds_ += interval;
    } else {
        slowRollSeconds_ = 0;
    }
    if (creepSeconds_ >= kCreepSeconds || slowRollSeconds_ >= kSlowRollSeconds) atRest = true;
    bool moving = CameraIsMoving();
    if (atRest && !moving) canDrag = true;
    // The flag lets ShotEnded come once per shot, however many later tests find the ball at rest.
    if (atRest && shotInFlight_) {
        shotInFlight_ = false;
        ShotEnded.Raise(engine::Distance(shotStart_, pos));
    }
    // At rest, but the camera is still gliding: no shot yet, and a button held now is ignored
    // until its release, so it cannot shoot on arrival.
    if (atRest && moving) {
        canDrag = false;
        if (Engine::Get().GetInput().GetMouseButton()) isHoldingMouse = true;
    }
    if (!atRest) canDrag = false;
    currentPlayerPosition = pos;
    startTime = Time::Now() + def.checkRate;
}

// Needs a main camera; MouseInput checks for one before it calls this.
Vec3 PlayerController::PointerWorld() const {
    Vec2 m = Engine::Get().GetInput().MousePosition();
    return engine::Camera::Main()->ScreenToWorldPoint({m.x, m.y, 0});
}

void PlayerController::PlaceArrows() {
    if (arrow) arrow->transform.SetPosition(transform().Position());
}

void PlayerController::MouseInput() {
    if (isHoldingMouse || keyAiming_ || !pointerShots) return;
    engine::Input& input = Engine::Get().GetInput();
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;

    // A press starts an aim even when no shot is allowed, so the arrow can show the refused colour
    // and the release can shake the ball.
    if (input.GetMouseButtonDown()) {
        trackMouse = true;
        if (arrow) arrow->SetActive(true);
        lastPosition = PointerWorld();
        pressPixel_ = input.MousePosition();
        PlaceArrows();
    }
    if (input.GetMouseButton()) PlaceArrows();
    // The aim follows the pointer up to and including the release, so a release always shoots
    // from where the pointer let go (a press and release in one frame is no drag at all).
    if (trackMouse) FollowPointer(input.MousePosition());
    if (input.GetMouseButtonUp()) Release(input.MousePosition());
}

void PlayerController::Release(Vec2 pointer) {
    // Read before trackMouse is cleared. Both callers run FollowPointer with this same pointer
    // first, so aim_ is up to date.
    bool aimed = trackMouse && !InDeadZone(pointer);
    trackMouse = false;
    if (aimed && MayStrike()) {
        // With the defaults, a drag at the cap of 18 units gives a force of 3600.
        Strike(aim_.direction, aim_.Force(def.force));
    } else {
        if (myRB) myRB->AddForce({0, 0});  // refused: no force, no stroke, no sound
        if (aimed && !shaking_) StartCoroutine(ShakeRefused());
    }
    if (arrow) arrow->SetActive(false);
}

void PlayerController::EndKeyAim() {
    keyAiming_ = false;
    trackMouse = false;
    if (arrow) arrow->SetActive(false);
}

void PlayerController::KeyInput() {
    engine::Input& input = Engine::Get().GetInput();
    engine::Camera* cam = engine::Camera::Main();
    if (!cam || !inPlay || !pointerShots) {
        if (keyAiming_) EndKeyAim();
        return;
    }
    input.ClaimArrows();
    // KeyInput runs before MouseInput, so the press that ends a key aim can begin a drag in the
    // same frame.
    if (input.RawButtonDown()) {
        if (keyAiming_) EndKeyAim();  // the pointer takes over
        return;
    }
    const Vec2 held = input.Steer();
    if (!keyAiming_) {
        // A key aim starts only with a direction held, and not over a pointer drag or an ignored
        // press.
        if ((held.x == 0 && held.y == 0) || trackMouse || isHoldingMouse) return;
        keyAiming_ = true;
        trackMouse = true;
        if (arrow) arrow->SetActive(true);
        // The imaginary drag begins at the ball itself, and its pixel serves the dead zone test
        // just as a real press would.
        lastPosition = transform().Position();
        pressPixel_ = cam->WorldToScreenPoint(lastPosition).xy();
    }
    input.ClaimConfirm();
    // Set before Steer, which clamps the drag to it.
    keyAim_.longestDrag = def.maxDrag;
    keyAim_.Steer(held, Time::deltaTime);
    // At 45 degrees and a drag of 3, the pointer lies about 2.12 units left of the ball and 2.12
    // below it.
    const Vec2 pointer = cam->WorldToScreenPoint(keyAim_.DragEnd(lastPosition)).xy();
    PlaceArrows();
    FollowPointer(pointer);
    if (input.StepThisFrame(engine::Input::Step::Confirm) && input.ConfirmClaimed()) {
        // keyAim_ keeps its angle and length, so the next key aim starts from this one.
        keyAiming_ = false;
        Release(pointer);
    }
}

bool PlayerController::MayStrike() const { return canDrag && Strokes() >= 1 && canHit; }

void PlayerController::Strike(Vec2 direction, float force) {
    Vec3 ball = transform().Position();
    if (myRB) myRB->AddForce(direction * force);
    if (Round* round = Round::Current())
        round->TakeShot({direction, force, static_cast<std::uint64_t>(Engine::Get().Physics().StepCount()) - round->FirstStep()});
    // In flight from now: no second release may shoot before the next rest test.
    canDrag = false;
    // Time counted while the ball lay still must not carry over: a test made before it had gone
    // 0.05 units would then call it at rest.
    creepSeconds_ = 0;
    slowRollSeconds_ = 0;
    creepAnchor_ = ball;
    ++shotsThisHole_;
    shotInFlight_ = true;
    shotStart_ = ball;
    if (auto* sounds = sound::SoundManager::Instance()) sounds->PlaySound(sounds->hit);
    // Raised last, when the stroke is counted and the flight state is set.
    ShotTaken.Raise();
}

void PlayerController::StrikeQueuedShot() {
    const Round* round = Round::Current();
    // Steps count from the round's first step, so a replay does not depend on when its round
    // began: a shot for step 240 in a round that began at step 90 waits for physics step 330.
    const std::uint64_t step = static_cast<std::uint64_t>(Engine::Get().Physics().StepCount()) - (round ? round->FirstStep() : 0);
    if (!queuedShot_ || step < queuedShot_->releaseStep || !MayStrike()) return;
    const Shot shot = *queuedShot_;
    // Emptied before the strike, so a listener to ShotTaken can queue the next shot without losing
    // it.
    queuedShot_.reset();
    Strike(shot.direction, shot.force);
}

// FollowPointer switches the arrow off inside the dead zone, so an active arrow also means the
// drag has left it.
bool PlayerController::IsAiming() const { return trackMouse && arrow && arrow->ActiveSelf(); }

Vec2 PlayerController::AimForce() const {
    if (!IsAiming()) return {};
    return aim_.direction * aim_.Force(def.force);
}

float PlayerController::AimPower() const {
    // Half the cap, 9 of 18 units, gives 0.5. A cap of 0 or less counts as full power and avoids
    // the division.
    return def.maxDrag > 0 ? std::clamp(aim_.dragLength / def.maxDrag, 0.0f, 1.0f) : 1.0f;
}

float PlayerController::DeadZonePixels() {
    // A view 1920 pixels high gives a dead zone of 30 pixels.
    return kDeadZoneReferencePixels * static_cast<float>(Engine::Get().ScreenHeight()) / kReferenceScreenHeight;
}

bool PlayerController::InDeadZone(Vec2 pointer) const {
    return engine::Distance(pointer, pressPixel_) < DeadZonePixels();
}

void PlayerController::FollowPointer(Vec2 m) {
    newPosition = engine::Camera::Main()->ScreenToWorldPoint({m.x, m.y, 0});
    // Worked out anew from the world point, since the camera may have moved since the press;
    // pressPixel_ keeps the original pixel for the dead zone.
    Vec3 pressPixel = engine::Camera::Main()->WorldToScreenPoint(lastPosition);
    aim_ = AimFromDrag(lastPosition, newPosition, pressPixel, m, transform().Position());
    // A drag past the cap shoots as hard as the cap, and the arrow stops growing there.
    aim_.dragLength = std::min(aim_.dragLength, def.maxDrag);
    // aim_ is complete by now, so a ball without an arrow can still shoot.
    if (!arrow) return;
    arrow->transform.SetRotation(aim_.angleDegrees);
    engine::Transform* body = arrowBody_;
    engine::Transform* head = arrowHead_;
    if (body) body->localScale = {aim_.dragLength, body->localScale.y, 1};
    // The head sits at the far end of the stretched shaft.
    if (head && body) head->SetPosition(body->TransformPoint({-1, 0, 0}));
    // From calm to hot with the force; the refused colour when the shot would not be taken.
    const bool taken = canDrag && Strokes() >= 1;
    engine::Color tint = taken ? def.canShootColor.Lerped(def.hotShotColor, AimPower()) : def.cannotShootColor;
    for (engine::SpriteRenderer* sprite : arrowSprites_)
        if (sprite) sprite->color = tint;
    ShowArrowFor(taken);
    // Back near the press: no aim, and a release here shoots nothing.
    arrow->SetActive(!InDeadZone(m));
}

// The two arrays run in step, one renderer to one picture. Where either is null, the renderer
// keeps the picture it has.
void PlayerController::ShowArrowFor(bool taken) {
    const ArrowPictures& pictures = taken ? def.takenArrow : def.refusedArrow;
    const engine::Sprite* sprites[4] = {pictures.shaft, pictures.head, pictures.shaftEdge, pictures.headEdge};
    engine::SpriteRenderer* renderers[4] = {arrowSprites_[0], arrowSprites_[1], arrowEdges_[0], arrowEdges_[1]};
    for (int i = 0; i < 4; ++i)
        if (renderers[i] && sprites[i]) renderers[i]->sprite = sprites[i];
}

engine::Coroutine PlayerController::ShakeRefused() {
    engine::Transform* parts[2] = {transform().Find("Visual"), transform().Find("Edge")};
    // A length of 0 would also be divided by below. The edge is optional, the visual is not.
    if (!parts[0] || def.refusedShakeSeconds <= 0) co_return;
    shaking_ = true;
    const float start = Time::Now();
    // Three quick swings that die away; the picture ends back on the ball.
    for (float t = 0; t < def.refusedShakeSeconds; t = Time::Now() - start) {
        const float fade = 1 - t / def.refusedShakeSeconds;
        // The sine runs through 6 pi, three full swings, while the fade falls from 1 to 0. The
        // first peak, a twelfth of the way in, reaches about 0.92 of the width.
        const float x = def.refusedShakeWidth * fade * std::sin(t / def.refusedShakeSeconds * 6 * 3.14159265f);
        for (engine::Transform* part : parts)
            if (part) part->localPosition.x = x;
        co_await engine::NextFrame{};
    }
    for (engine::Transform* part : parts)
        if (part) part->localPosition.x = 0;
    shaking_ = false;
}

engine::Coroutine PlayerController::CheckHitCount() {
    co_await engine::WaitForSeconds{0.5f};
    // A ball that has moved off or been struck within the half second drops this check.
    if (!canDrag) co_return;
    co_await engine::WaitForSeconds{0.5f};
    if (Round* round = Round::Current(); round && round->ReportOutOfStrokes()) Die();
}

int PlayerController::Strokes() {
    const Round* round = Round::Current();
    // No round counts as no strokes, so MayStrike refuses each shot.
    return round ? round->Strokes() : 0;
}

void PlayerController::Die() { PlayerDied.Raise(); }

void PlayerController::HideAim() {
    // Hides the picture only: a drag still being tracked can bring it back through FollowPointer.
    if (arrow) arrow->SetActive(false);
}

void PlayerController::CutTrail() {
    if (trailRender) trailRender->Clear();
}

void PlayerController::PlacedOnTee() {
    CutTrail();
    shotsThisHole_ = 0;
    // Otherwise the next rest test would raise ShotEnded with the distance to the new tee.
    shotInFlight_ = false;
}

void PlayerController::DisableTrail() { StartCoroutine(CRDisableTrail()); }

engine::Coroutine PlayerController::CRDisableTrail() {
    if (trailRender) trailRender->time = 0;
    // Waits slightly longer than the trail's full length before restoring it, so a length of 0.5
    // seconds is back after 0.53.
    co_await engine::WaitForSeconds{timeTrail + 0.03f};
    if (trailRender) trailRender->time = timeTrail;
}

}  // namespace game
