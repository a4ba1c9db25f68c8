/*
 * Gathers what the built-in player needs from the running game. LiveGame::Find looks up the live
 * objects, which the struct points to but does not own, and MayShoot and BallStill judge from them
 * whether a shot can start. ReadShotSetup then copies ball, hole, ground, wind and timing into a
 * ShotSetup for the trial shots. It follows the pointers unchecked, as do ScreenDragLimits and
 * PixelsPerUnit, so a caller has to have passed MayShoot or Complete() first.
 */
#include "autoplay/live_game.h"

#include <algorithm>
#include <cmath>

#include "camera/camera_follow.h"
#include "course/ground_manager.h"
#include "course/plane_gen.h"
#include "engine/render/camera.h"
#include "engine/system/engine.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"
#include "game/game_manager.h"
#include "game/player_controller.h"

namespace autoplay {

using engine::Engine;
using engine::Vec2;

namespace {

// Null both when no object bears the tag and when the object lacks a T.
template <typename T>
T* OnTag(const char* tag) {
    engine::GameObject* o = Engine::Get().FindWithTag(tag);
    return o ? o->GetComponent<T>() : nullptr;
}

Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// The ground outlines near the view, straight from the game's physics world.
void CopyGround(const LiveGame& g, float left, float right, std::vector<GroundLoop>& out) {
    Engine::Get().Physics().ApplyDeferredMoves();  // a segment moved this frame is in place
    b2World& world = Engine::Get().Physics().World();
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_staticBody || !b->IsEnabled()) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            auto* collider = reinterpret_cast<engine::Collider2D*>(f->GetUserData().pointer);
            // groundLayer is a bit mask: a collider on layer 3 counts only if bit 1 << 3 = 8 is
            // set.
            if (!collider || !collider->IsActiveAndEnabled() || !(g.ball->def.groundLayer & (1 << collider->Layer()))) continue;
            if (f->GetType() != b2Shape::e_chain) continue;
            const auto* chain = static_cast<const b2ChainShape*>(f->GetShape());
            int n = chain->m_count;
            // A loop repeats its first point at the end.
            if (n > 1 && chain->m_vertices[0] == chain->m_vertices[n - 1]) --n;
            GroundLoop loop;
            loop.friction = f->GetFriction();
            loop.restitution = f->GetRestitution();
            // The bounds start inside out, so the first point sets both and an empty outline fails
            // the overlap test below.
            float lo = 1e30f, hi = -1e30f;
            for (int i = 0; i < n; ++i) {
                // Chain points are local to their body; the transform puts them in world space.
                Vec2 p = FromB2(b2Mul(b->GetTransform(), chain->m_vertices[i]));
                lo = std::min(lo, p.x);
                hi = std::max(hi, p.x);
                loop.points.push_back(p);
            }
            // An overlapping loop is kept whole, not clipped: with a range of 0 to 10, one
            // spanning 8 to 30 stays and one spanning 12 to 30 is dropped.
            if (hi >= left && lo <= right) out.push_back(std::move(loop));
        }
    }
}

}  // namespace

LiveGame LiveGame::Find() {
    LiveGame g;
    g.manager = game::GameManager::Instance();
    g.ball = OnTag<game::PlayerController>("Player");
    g.body = OnTag<engine::Rigidbody2D>("Player");
    g.camera = engine::Camera::Main();
    if (g.camera) g.follow = g.camera->gameObject()->GetComponent<camera::CameraFollow>();
    g.grounds = OnTag<course::GroundManager>("GroundGenerator");
    if (g.grounds) g.segment = OnTag<course::PlaneGen>(g.grounds->currentGround == 1 ? "Ground1" : "Ground2");
    // A component whose physics body does not exist counts as missing, so Complete() fails and
    // ReadShotSetup never meets a null body.
    if (g.body && !g.body->Body()) g.body = nullptr;
    if (g.segment && !g.segment->vertices) g.segment = nullptr;
    return g;
}

bool MayShoot(const LiveGame& g) {
    // Complete() has to come first, since the checks after it dereference the pointers. It leaves
    // out `follow`: without one the camera counts as still.
    if (!g.Complete() || g.manager->GetGameState() != game::GameState::Playing) return false;
    const game::PlayerController& pc = *g.ball;
    bool travelling = g.follow && g.follow->isMoving;
    return pc.IsActiveAndEnabled() && pc.canDrag && pc.canHit && g.manager->round.Strokes() >= 1 && !pc.isHoldingMouse && !travelling;
}

bool BallStill(const LiveGame& g) {
    if (!g.body) return false;
    // Spin counts too: a ball turning on the spot is not still.
    return g.body->Velocity().Length() < 0.05f && std::fabs(g.body->AngularVelocity()) < 1.0f;
}

float PixelsPerUnit(const LiveGame& g) {
    // A 960-pixel view 50 units high gives 19.2 pixels per unit.
    return static_cast<float>(Engine::Get().ScreenHeight()) / g.camera->ViewHeight();
}

DragLimits ScreenDragLimits(const LiveGame& g, float marginPixels) {
    float ppu = PixelsPerUnit(g);
    DragLimits limits;
    // The margin comes off both sides; the clamp keeps a window narrower than its margins from
    // giving a negative reach.
    limits.maxX = std::max(0.0f, static_cast<float>(Engine::Get().ScreenWidth()) - 2 * marginPixels) / ppu;
    limits.maxY = std::max(0.0f, static_cast<float>(Engine::Get().ScreenHeight()) - 2 * marginPixels) / ppu;
    limits.maxLength = g.ball->def.maxDrag;
    return limits;
}

ShotSetup ReadShotSetup(const LiveGame& g, double stepPhase) {
    ShotSetup s;
    b2Body* body = g.body->Body();
    b2World& world = Engine::Get().Physics().World();
    s.gravity = FromB2(world.GetGravity());

    BallSpec& ball = s.ball;
    ball.position = FromB2(body->GetPosition());
    ball.velocity = FromB2(body->GetLinearVelocity());
    ball.angularVelocity = body->GetAngularVelocity();
    b2MassData md;
    body->GetMassData(&md);
    ball.mass = md.mass;
    ball.inertia = md.I;
    ball.linearDamping = body->GetLinearDamping();
    ball.angularDamping = body->GetAngularDamping();
    ball.gravityScale = body->GetGravityScale();
    ball.bullet = body->IsBullet();
    // Without a circle fixture the radius, friction and restitution keep their BallSpec defaults;
    // with several, the last in the list wins.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (f->GetType() == b2Shape::e_circle) {
            ball.radius = f->GetShape()->m_radius;
            ball.friction = f->GetFriction();
            ball.restitution = f->GetRestitution();
        }
    const game::PlayerController& pc = *g.ball;
    // Kept relative to the ball, so that the probe can be placed wherever a trial shot takes it.
    ball.groundProbeOffset = pc.checkGround ? pc.checkGround->Position().xy() - ball.position : Vec2{};
    ball.groundProbeRadius = pc.def.checkGroundRadius;

    const course::PlaneGen& seg = *g.segment;
    int mid = seg.middlePoint;
    s.hole.leftRim = seg.WorldPoint(seg.startHolePoint).xy();
    s.hole.rightRim = seg.WorldPoint(seg.endHolePoint).xy();
    s.hole.bottom = seg.WorldPoint(mid).xy();
    // The hole line runs from two points before the middle to two after: 18 to 22 for a middle of
    // 20.
    s.hole.lineStart = seg.WorldPoint(mid - 2).xy();
    s.hole.lineEnd = seg.WorldPoint(mid + 2).xy();

    float camX = g.camera->transform().Position().x;
    float halfWidth = g.camera->ViewWidth() * 0.5f;
    s.viewLeft = camX - halfWidth;
    s.viewRight = camX + halfWidth;
    s.tee = seg.playerStartPos.xy();
    // Ground up to 5 units beyond either side of the view is included.
    CopyGround(g, s.viewLeft - 5, s.viewRight + 5, s.ground);

    s.windForce = g.manager->round.HoleWind().Force();
    s.forcePerUnit = pc.def.force;
    s.frameInterval = engine::Time::FrameInterval();
    s.physicsStep = engine::Time::fixedDeltaTime;
    s.stepPhase = stepPhase;
    return s;
}

bool SurfaceHeightAt(const course::PlaneGen& segment, float x, float& height) {
    bool found = false;
    for (int i = 0; i < segment.endPoint; ++i) {
        Vec2 a = segment.WorldPoint(i).xy(), b = segment.WorldPoint(i + 1).xy();
        // Skipping walls also keeps the division below from dividing by zero.
        if (a.x == b.x || x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;  // walls have no height of their own
        // Between (2, 1) and (6, 3), x = 3 gives 1 + 2 * 1 / 4 = 1.5.
        float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        // Where the outline folds over itself, the lower stretch counts.
        height = found ? std::min(height, y) : y;
        found = true;
    }
    // When nothing spans x, `height` is left as the caller had it.
    return found;
}

}  // namespace autoplay
