#include "course/plane_gen.h"

#include <algorithm>

#include "course/ground_manager.h"
#include "course/plane_gen3.h"
#include "engine/core/world_shift.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/system/engine.h"
#include "engine/math/random.h"
#include "engine/time/time.h"
#include "game/camera_def.h"
#include "game/camera_travel.h"
#include "game/game_manager.h"
#include "game/layers.h"
#include "game/player_controller.h"
#include "sound/sound_manager.h"

namespace course {

using engine::Engine;
using engine::rand_float;
using engine::rand_int;
using engine::Vec2;
using engine::Vec3;
using game::GameManager;

namespace {

template <typename T>
T* ComponentOnTag(std::string_view tag) {
    engine::GameObject* o = Engine::Get().FindWithTag(tag);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- start-up

void PlaneGen::OnEnable() {
    engine::WorldShift::Shifted.Subscribe(this, [this](Vec3 offset) { Shifted(offset); });
}

void PlaneGen::OnDisable() { engine::WorldShift::Shifted.Unsubscribe(this); }

void PlaneGen::Start() {
    GameManager* gm = gameController;
    otherGround = Engine::Get().FindWithTag(Number() == 1 ? "Ground2" : "Ground1");
    other = otherGround ? otherGround->GetComponent<PlaneGen>() : nullptr;
    g3 = ComponentOnTag<PlaneGen3>("Ground3");
    float hw = gm->course.holeWidth, hh = gm->course.holeHeight;
    ratio = (hh * 0.5f) / ((hw * 0.5f) * (hw * 0.5f));
    vertices = std::make_shared<std::vector<Vec3>>(VertexCount(gm->course.levelComplicated, gm->course.complicatedOfHole));
    player = Engine::Get().FindWithTag("Player");
    ball_ = player ? player->GetComponent<game::PlayerController>() : nullptr;
    meshRenderer = gameObject()->AddComponent<engine::MeshRenderer>();
    meshRenderer->columns = true;  // built by BuildOutline
    meshRenderer->mesh.MarkDynamic();
    pCollider = gameObject()->AddComponent<engine::PolygonCollider2D>();
    if (colliderMaterial) pCollider->SetMaterial(colliderMaterial);
    gManager = ComponentOnTag<GroundManager>("GroundGenerator");
}

static engine::Vec3 FirstOrigin(const game::CourseDef& course) {
    return {course.width * -0.5f, static_cast<float>(course.len / 2), 0};
}

void PlaneGen1::Start() {
    PlaneGen::Start();
    Vec3 origin = FirstOrigin(gameController->course);
    GenerateFirst(origin, origin);
}

void PlaneGen2::Start() {
    PlaneGen::Start();
    Vec3 origin = FirstOrigin(gameController->course);
    a = origin;
    b = origin + Vec3{gameController->course.startPointSize, 0, 0};
    GenerateFirst(a, b);
    GetPlayerPosition(a, b);
}

// ---- shared build steps

float PlaneGen::GridStep() const {
    GameManager* gm = gameController;
    return gm->course.width / static_cast<float>(gm->course.levelComplicated - 1);
}

Vec3 PlaneGen::WorldPoint(int index) const { return transform().TransformPoint((*vertices)[index]); }

void PlaneGen::EnsureCapacity(int L, int H) {
    // A later segment may need more entries (a rougher level); grow in place, never write past.
    size_t needed = static_cast<size_t>(VertexCount(L, H));
    if (vertices->size() < needed) vertices->resize(needed);
}

Vec3 PlaneGen::SurfacePoint(Vec3 origin, int i, int /*L*/, int H, float S, bool afterHole) const {
    GameManager* gm = gameController;
    int column = afterHole ? i - 1 - 2 * H : i - 1;
    return {origin.x + S * static_cast<float>(column), origin.y + rand_float(gm->course.minSlope, gm->course.maxSlope), 0};
}

// Needs the three hole indices and the left rim's vertex to be set. The walls of a walled hole use
// up one entry on each side, so the inset moves the remaining bowl points one step outwards: with
// H = 4 and hw = 8, u is 1 and the right side runs at c = 2, 3, 4, ending straight below the rim.
void PlaneGen::HoleProfile(int H, float hw, float hh, bool walled) {
    auto& v = *vertices;
    int sHP = startHolePoint, mid = middlePoint, eHP = endHolePoint;
    int inset = walled ? 1 : 0;
    float u = hw / (2.0f * static_cast<float>(H));
    v[mid] = v[sHP] + Vec3{hw * 0.5f, -hh, 0};
    if (walled) v[sHP + 1] = v[sHP] + Vec3{0, -hh * 0.5f, 0};
    for (int i = sHP + 1 + inset; i <= mid - 1; ++i) {
        float c = u * static_cast<float>(mid - i + inset);
        v[i] = v[mid] + Vec3{-c, ratio * c * c, 0};
    }
    for (int i = mid + 1; i <= eHP - inset; ++i) {
        float c = u * static_cast<float>(i - mid + inset);
        v[i] = v[mid] + Vec3{c, ratio * c * c, 0};
    }
    if (walled) v[eHP] = v[sHP] + Vec3{hw, 0, 0};
}

void PlaneGen::Corners(Vec3 origin, int L, int H) {
    GameManager* gm = gameController;
    auto& v = *vertices;
    float len = static_cast<float>(gm->course.len);
    v[L + 2 * H] = origin + Vec3{gm->course.width, 0, 0};
    v[L + 2 * H + 1] = origin + Vec3{gm->course.width, -len, 0};
    v[L + 2 * H + 2] = origin + Vec3{0, -len, 0};
}

// The corners come first: the outline takes its depth from the last of them, and the surface's
// right end is set there too.
void PlaneGen::BuildShape(Vec3 origin, int L, int H, bool recalculateBounds) {
    Corners(origin, L, H);
    BuildColliderAndTriangles(L, H);
    ApplyMesh(recalculateBounds);
    pCollider->SetPath(colliderPoints_);
}

void PlaneGen::BuildColliderAndTriangles(int L, int H) {
    BuildOutline(*vertices, L, H, colliderPoints_, meshVertices_, triangles_);
}

void PlaneGen::ApplyMesh(bool recalculateBounds) {
    meshRenderer->mesh.SetVertices(meshVertices_);
    meshRenderer->mesh.SetTriangles(triangles_);
    if (recalculateBounds) meshRenderer->mesh.RecalculateBounds();
}

void PlaneGen::ApplyMaterial() {
    if (material) meshRenderer->material = material;
}

void PlaneGen::PlaceHoleCheckPoint() {
    GameManager* gm = gameController;
    if (!gm->holeCheckPoint) return;
    Vec3 p = WorldPoint(middlePoint);
    gm->holeCheckPoint->transform.SetPosition({p.x, p.y - gm->course.checkPointBelow, 5});
}

void PlaneGen::GetPlayerPosition(Vec3 start, Vec3 end) {
    Vec3 pa = transform().TransformPoint(start);
    Vec3 pc = transform().TransformPoint(end);
    playerStartPos = {(pa.x + pc.x) * 0.5f, pa.y, 5};
    if (!player) return;
    player->transform.SetPosition(playerStartPos);
    if (auto* ball = player->GetComponent<game::PlayerController>()) ball->PlacedOnTee();
}

// ---- the start segments

void PlaneGen::LayOutFirstSurface(Vec3 vertices0, Vec3 vertices1, int firstHole, int lastHole) {
    GameManager* gm = gameController;
    int L = gm->course.levelComplicated, H = gm->course.complicatedOfHole;
    startHolePoint = rand_int(firstHole, lastHole);
    endHolePoint = startHolePoint + 2 * H;
    endPoint = L + 2 * H;
    auto& v = *vertices;
    v[0] = vertices0;
    v[1] = vertices1;
    float S = GridStep();
    for (int i = 2; i <= L + 2 * H - 1; ++i) {
        if (i <= startHolePoint) v[i] = SurfacePoint(vertices0, i, L, H, S, false);
        else if (i <= endHolePoint) v[i] = v[startHolePoint];
        else v[i] = SurfacePoint(vertices0, i, L, H, S, true);
    }
    middlePoint = startHolePoint + H;
}

void PlaneGen::GentleStart(Vec3 teeLeft, Vec3 teeRight) {
    // The surface points over the tee and the first one past it: none higher than the tee; and
    // from there the ground climbs at most kGentleRise a grid step. The first shot of a game
    // never faces a wall, and a fair one does not roll back onto the tee.
    auto& v = *vertices;
    const float step = GridStep();
    const float reach = teeRight.x + step;
    for (int i = 2; i < startHolePoint; ++i) {
        float stepsOn = std::max(0.0f, (v[i].x - reach) / step);
        v[i].y = std::min(v[i].y, teeLeft.y + kGentleRise * stepsOn);
    }
}

void PlaneGen::GenerateFirst(Vec3 vertices0, Vec3 vertices1) {
    GameManager* gm = gameController;
    int L = gm->course.levelComplicated, H = gm->course.complicatedOfHole;
    bool played = Number() == 2;
    EnsureCapacity(L, H);
    if (played) gameController->round.DrawFirstHoleWind();
    if (played)
        LayOutFirstSurface(vertices0, vertices1, L / 2 + 1, L);
    else
        LayOutFirstSurface(vertices0, vertices1, L / 2, L - 1);
    if (played) GentleStart(vertices0, vertices1);
    HoleProfile(H, gm->course.holeWidth, gm->course.holeHeight, played);
    BuildShape(vertices0, L, H, /*recalculateBounds=*/played);
    if (played) PlaceHoleCheckPoint();
    ApplyMaterial();
}

// ---- the next segment

void PlaneGen::Generate(Vec3 vertices0, Vec3 vertices1) {
    GameManager* gm = gameController;
    int L = gm->course.levelComplicated, H = gm->course.complicatedOfHole;
    EnsureCapacity(L, H);
    startHolePoint = rand_int(L / 2 + 1, L);
    endHolePoint = startHolePoint + 2 * H;
    endPoint = L + 2 * H;
    auto& v = *vertices;
    const auto& xv = *other->vertices;
    // The new surface first retraces what lay after the completed hole.
    int copyUpTo = other->endPoint - other->endHolePoint + 1;
    v[0] = vertices0;
    v[1] = vertices1;
    float S = GridStep();
    for (int i = 2; i <= L + 2 * H - 1; ++i) {
        if (i <= startHolePoint) {
            v[i] = SurfacePoint(vertices0, i, L, H, S, false);  // drawn even when replaced below
            if (i <= copyUpTo) v[i].y = xv[other->endHolePoint + i - 1].y;
        } else if (i <= endHolePoint) {
            v[i] = v[startHolePoint];
        } else {
            v[i] = SurfacePoint(vertices0, i, L, H, S, true);
        }
    }
    middlePoint = startHolePoint + H;
    HoleProfile(H, gm->course.holeWidth, gm->course.holeHeight, /*walled=*/true);
    BuildShape(vertices0, L, H, true);
    PlaceHoleCheckPoint();
    GetPlayerPosition(vertices0, vertices1);
    ApplyMaterial();
}

void PlaneGen::PlaceNextSegment() {
    GameManager* gm = gameController;
    Vec3 p = transform().Position();
    float S = GridStep();
    float x = p.x + S * static_cast<float>(startHolePoint - 1) + PlacementShift() * gm->course.width;
    other->transform().SetPosition({x, p.y, 5});
    float yRim = (*vertices)[startHolePoint].y;
    other->Generate({other->a.x, yRim, 0}, {other->a.x + gm->course.holeWidth, yRim, 0});
}

void PlaneGen::ChangeVertex() {
    auto& v = *vertices;
    int H = gameController->course.complicatedOfHole;
    for (int i = startHolePoint; i <= startHolePoint + 2 * H; ++i) v[i] = {v[i].x, v[startHolePoint].y, 0};
    UpdateMeshSurface(v, startHolePoint, startHolePoint + 2 * H, meshVertices_);
    meshRenderer->mesh.SetVertices(meshVertices_);
}

void PlaneGen::Shifted(Vec3 offset) {
    // Along x the segment's object moves; along y its points do, so that they stay near the
    // ball (the course climbs in its points, the object keeps its height).
    Vec3 p = transform().Position();
    transform().SetPosition({p.x - offset.x, p.y, p.z});
    const Vec3 down{0, -offset.y, 0};
    if (vertices)
        for (Vec3& v : *vertices) v = v + down;
    if (meshRenderer) meshRenderer->mesh.Translate(down);
    if (pCollider) pCollider->TranslatePath(down.xy());
    for (Vec2& c : colliderPoints_) c = c + down.xy();
    const Vec3 d{offset.x, offset.y, 0};
    playerStartPos = playerStartPos - d;
    w = w - d;
    e = e - d;
    if (hit) hit.point = hit.point - d.xy();
}

void PlaneGen::GenerateG3() {
    if (g3) g3->Generate(vertices, transform().Position());
}

// ---- every frame: the ball off screen, the hole line, the win

void PlaneGen::Update() {
    if (!gManager || gManager->currentGround != Number() || !player || sinking_) return;
    game::PlayerController* pc = ball_;
    engine::Camera* cam = engine::Camera::Main();
    Vec3 ball = player->transform.Position();
    bool outSideways = false;
    if (cam) {
        // Out once any of the ball is past a side edge: it is never shown cut off by the edge
        // (beside a landscape window's bars too) without "OUT".
        const auto* circle = player->GetComponent<engine::CircleCollider2D>();
        const float r = circle ? circle->radius : 0;
        outSideways = cam->WorldToViewportPoint(ball + Vec3{r, 0, 0}).x >= 1 ||
                      cam->WorldToViewportPoint(ball - Vec3{r, 0, 0}).x <= 0;
    }
    // Out sideways: "OUT" for a moment, no shot meanwhile, then back on the tee.
    if (outSideways && outSince_ < 0) {
        outSince_ = engine::Time::time;
        if (pc) pc->canHit = false;
        BallOut.Raise(kOutSeconds);
    }
    if (outSince_ >= 0 && engine::Time::time - outSince_ >= kOutSeconds) {
        outSince_ = -1;
        PutBallBackOnTee(pc);
        if (pc) pc->canHit = true;
    }
    // A ball that slipped through the ground falls inside it for ever: back to the tee with it.
    if (outSince_ < 0 && ball.y < LowestSurfaceY() - kFallThroughMargin) PutBallBackOnTee(pc);
    Vec3 p = transform().Position();
    const auto& vv = *vertices;
    w = {vv[middlePoint - 2].x + p.x, vv[middlePoint - 2].y + p.y, 5};
    e = {vv[middlePoint + 2].x + p.x, vv[middlePoint + 2].y + p.y, 5};
    // Only the ball is on the player layer, so a line that passes far from it hits nothing: the
    // ray cast, which tests every piece of the ground the line crosses, is spared then.
    constexpr float kReach = 2;  // well beyond the ball's radius
    const bool near = ball.x + kReach >= std::min(w.x, e.x) && ball.x - kReach <= std::max(w.x, e.x) &&
                      ball.y + kReach >= std::min(w.y, e.y) && ball.y - kReach <= std::max(w.y, e.y);
    hit = near ? Engine::Get().Physics().Linecast(w.xy(), e.xy(), game::kPlayerLayer.Mask()) : engine::RaycastHit2D{};
    // Sunk the moment it drops across the line, resting or not; no shot until the glide is over.
    if (hit && pc) pc->canHit = false;
    if (hit && pc && !isCheck) WinSequence();
    else if (!hit && pc && pc->canDrag && !isCheck) PickUpWhenDue(pc);
}

void PlaneGen::PickUpWhenDue(game::PlayerController* pc) {
    const int after = gameController->rules.pickUpAfter;
    if (after <= 0 || pc->ShotsThisHole() < after) return;
    // Into the cup: it rests there, and the hole is won as a sunk one, on the strokes it took.
    const Vec3 cup = WorldPoint(middlePoint);
    if (pc->IsActiveAndEnabled()) pc->DisableTrail();
    player->transform.SetPosition({cup.x, cup.y + 0.5f, 5});
    if (auto* rb = player->GetComponent<engine::Rigidbody2D>()) {
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
}

// The hole's bottom counts as surface, so a ball lying in the cup is not taken for a fallen one:
// with the lowest point at 10, Update puts the ball back once it is below 8.
float PlaneGen::LowestSurfaceY() const {
    const auto& v = *vertices;
    float lowest = v[0].y;
    for (int i = 1; i <= endPoint; ++i) lowest = std::min(lowest, v[i].y);
    return lowest + transform().Position().y;
}

void PlaneGen::PutBallBackOnTee(game::PlayerController* pc) {
    // The trail would streak from where the ball left to the tee.
    if (pc && pc->IsActiveAndEnabled()) pc->DisableTrail();
    RaiseResetPositionPlayer();
    player->transform.SetPosition(playerStartPos);
    // Still on the tee: neither moving nor spinning.
    if (auto* rb = player->GetComponent<engine::Rigidbody2D>()) {
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
}

void PlaneGen::WinSequence() {
    game::CameraTravel* travel = game::CameraTravel::OfMainCamera();
    auto* pc = player->GetComponent<game::PlayerController>();
    // No shot from here until the camera has glided on.
    if (travel) travel->MarkTravelling();
    isCheck = true;
    sinking_ = true;
    int shots = pc ? pc->ShotsThisHole() : 0;
    Vec3 cup = WorldPoint(middlePoint);
    HoldInCup();
    if (auto* sounds = sound::SoundManager::Instance()) sounds->PlaySound(sounds->win);
    gameController->round.HoleSunk();
    HoleSunk.Raise(shots, cup);
    StartCoroutine(CRSink());
}

void PlaneGen::HoldInCup() {
    // Whatever speed it came with, it stays in: only its fall to the bottom goes on.
    if (auto* rb = player->GetComponent<engine::Rigidbody2D>()) {
        rb->SetVelocity({0, std::min(rb->Velocity().y, 0.0f)});
        rb->SetAngularVelocity(0);
    }
}

Vec3 PlaneGen::NextTee() const {
    const float holeWidth = gameController->course.holeWidth;
    Vec3 rim = WorldPoint(startHolePoint);
    return {rim.x + holeWidth * 0.5f, rim.y, 5};
}

engine::Coroutine PlaneGen::CRSink() {
    co_await engine::WaitForSeconds{kCelebrationSeconds};
    // The hop out of the cup: along the straight way to the tee, lifted by an arch, drawn by
    // game code rather than the physics (the ball neither falls nor collides meanwhile).
    auto* rb = player->GetComponent<engine::Rigidbody2D>();
    const Vec3 from = player->transform.Position();
    const Vec3 to = NextTee();
    const double began = engine::Time::time;
    for (;;) {
        float f = std::min(1.0f, static_cast<float>(engine::Time::time - began) / kHopSeconds);
        Vec3 p = engine::Lerp(from, to, f);
        p.y += kHopHeight * 4 * f * (1 - f);
        player->transform.SetPosition(p);
        if (rb) {
            rb->SetVelocity({0, 0});
            rb->SetAngularVelocity(0);
        }
        if (f >= 1) break;
        co_await engine::NextFrame{};
    }
    HandOver();
}

void PlaneGen::HandOver() {
    GameManager* gm = gameController;
    game::CameraTravel* travel = game::CameraTravel::OfMainCamera();
    sinking_ = false;
    gm->round.DrawHoleWind();  // the next hole's, before it is laid out
    PlaceNextSegment();
    if (travel) travel->Move();
    ChangeVertex();
    other->isCheck = false;
    gManager->currentGround = other->Number();
    gm->round.HoleBegan(static_cast<std::uint64_t>(Engine::Get().Physics().StepCount()));
    // The bridging mesh takes up the completed segment half-way through the glide.
    Invoke(kGenerateG3, (travel ? travel->GlideSeconds() : game::CameraDef{}.smoothTime) * 0.5f);
    HandedOver.Raise();
}

}  // namespace course
