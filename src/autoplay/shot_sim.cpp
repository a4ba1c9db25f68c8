#include "autoplay/shot_sim.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <cstdio>
namespace autoplay {
namespace {

b2Vec2 ToB2(engine::Vec2 v) { return {v.x, v.y}; }

// A ball slower than this, turning slower than kCalmSpin, for kCalmFrames frames lies still.
// (Long enough not to take a ball that stops for a moment on its way up a slope.)
constexpr float kCalmSpeed = 0.03f;
constexpr float kCalmSpin = 0.5f;
constexpr int kCalmFrames = 15;
// A ball this slow inside the cup cannot climb out any more.
constexpr float kCaughtSpeed = 1.0f;

float DistanceToSegment(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    b2Vec2 ab = b - a;
    float len2 = ab.LengthSquared();
    float t = len2 > 0 ? std::clamp(b2Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + t * ab)).Length();
}

}  // namespace

ShotSimulator::ShotSimulator(const ShotSetup& setup) : setup_(setup) {
    world_ = std::make_unique<b2World>(ToB2(setup.gravity));
    b2BodyDef def;
    def.type = b2_staticBody;
    b2Body* ground = world_->CreateBody(&def);
    lowestGround_ = setup.ball.position.y;
    std::vector<b2Vec2> loop;
    for (const GroundLoop& g : setup.ground) {
        // The same clean-up as the game's polygon colliders: no two neighbours closer than the
        // physics slop, wound counter-clockwise so that the outline is solid from outside.
        loop.clear();
        for (engine::Vec2 p : g.points) {
            b2Vec2 v = ToB2(p);
            if (!loop.empty() && b2DistanceSquared(loop.back(), v) < 4 * b2_linearSlop * b2_linearSlop) continue;
            loop.push_back(v);
        }
        while (loop.size() > 1 && b2DistanceSquared(loop.back(), loop.front()) < 4 * b2_linearSlop * b2_linearSlop)
            loop.pop_back();
        if (loop.size() < 3) continue;
        double area = 0;
        for (size_t i = 0; i < loop.size(); ++i) {
            const b2Vec2& a = loop[i];
            const b2Vec2& b = loop[(i + 1) % loop.size()];
            area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        }
        if (area < 0) std::reverse(loop.begin(), loop.end());
        b2ChainShape chain;
        chain.CreateLoop(loop.data(), static_cast<int>(loop.size()));
        b2FixtureDef fd;
        fd.shape = &chain;
        fd.friction = g.friction;
        fd.restitution = g.restitution;
        ground->CreateFixture(&fd);
        // The surface's lowest point; the bottom corners lie far below and are left out.
        for (const b2Vec2& v : loop)
            if (v.y > setup.ball.position.y - 200) lowestGround_ = std::min(lowestGround_, v.y);
    }
}

ShotSimulator::~ShotSimulator() = default;

b2Body* ShotSimulator::MakeBall() {
    const BallSpec& s = setup_.ball;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ToB2(s.position);
    def.linearVelocity = ToB2(s.velocity);
    def.angularVelocity = s.angularVelocity;
    def.linearDamping = s.linearDamping;
    def.angularDamping = s.angularDamping;
    def.gravityScale = s.gravityScale;
    def.bullet = s.bullet;
    b2Body* body = world_->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = s.radius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1;
    fd.friction = s.friction;
    fd.restitution = s.restitution;
    body->CreateFixture(&fd);
    b2MassData md;
    md.mass = s.mass;
    md.center.SetZero();
    md.I = s.inertia > 0 ? s.inertia : 0.5f * s.mass * s.radius * s.radius;
    body->SetMassData(&md);
    return body;
}

bool ShotSimulator::Grounded(const b2Body* ball) const {
    // The game's ground test: any ground edge overlapping the small probe circle under the ball.
    b2CircleShape probe;
    probe.m_radius = setup_.ball.groundProbeRadius;
    b2Transform xf;
    xf.Set(ball->GetPosition() + ToB2(setup_.ball.groundProbeOffset), 0);
    b2AABB box;
    box.lowerBound = xf.p - b2Vec2(probe.m_radius, probe.m_radius);
    box.upperBound = xf.p + b2Vec2(probe.m_radius, probe.m_radius);
    struct Query : b2QueryCallback {
        const b2Body* ball;
        const b2CircleShape* probe;
        b2Transform xf;
        bool found = false;
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody() == ball) return true;
            const b2Shape* shape = f->GetShape();
            for (int child = 0; child < shape->GetChildCount(); ++child)
                if (b2TestOverlap(shape, child, probe, 0, f->GetBody()->GetTransform(), xf)) {
                    found = true;
                    return false;
                }
            return true;
        }
    } query;
    query.ball = ball;
    query.probe = &probe;
    query.xf = xf;
    world_->QueryAABB(&query, box);
    return query.found;
}

bool ShotSimulator::OnHoleLine(b2Vec2 centre) const {
    const HoleSpec& h = setup_.hole;
    return DistanceToSegment(centre, ToB2(h.lineStart), ToB2(h.lineEnd)) <= setup_.ball.radius;
}

bool ShotSimulator::InsideCup(b2Vec2 centre) const {
    const HoleSpec& h = setup_.hole;
    float rimY = std::min(h.leftRim.y, h.rightRim.y);
    return centre.x > h.leftRim.x && centre.x < h.rightRim.x && centre.y < rimY - setup_.ball.radius;
}

ShotOutcome ShotSimulator::Simulate(engine::Vec2 force, int maxFrames) {
    ++simulations_;
    b2Body* ball = MakeBall();
    ShotOutcome out;
    const float step = setup_.physicsStep;
    double carried = setup_.stepPhase;
    int calmFrames = 0;
    int frame = 0;
    bool airborne = false, landed = false;
    // A ball caught in the cup stays there, unless part of the cup lies past the edge of the view.
    const bool cupInView = setup_.hole.leftRim.x - setup_.ball.radius > setup_.viewLeft &&
                           setup_.hole.rightRim.x + setup_.ball.radius < setup_.viewRight;
    for (; frame < maxFrames; ++frame) {
        b2Vec2 p = ball->GetPosition();
        // A frame as the game runs it: the segment looks for a ball off screen, the ball takes
        // the wind (off the ground only) and, in the first frame, the shot; then the physics steps.
        if (p.x <= setup_.viewLeft || p.x >= setup_.viewRight) {
            out.reset = true;
            out.rest = setup_.tee;
            break;
        }
        bool grounded = Grounded(ball);
        if (!grounded) {
            ball->ApplyForceToCenter({-setup_.windForce, 0}, true);
            airborne = true;
        } else if (airborne && !landed) {
            landed = true;
            out.landing = {p.x, p.y};
        }
        if (frame == 0) ball->ApplyForceToCenter(ToB2(force), true);
        carried += setup_.frameInterval;
        while (carried >= step - 1e-7) {
            carried -= step;
            world_->Step(step, 8, 3);
        }
        p = ball->GetPosition();
        float speed = ball->GetLinearVelocity().Length();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.y < lowestGround_ - 5) {
            out.lost = true;
            break;
        }
        if (cupInView && InsideCup(p) && speed < kCaughtSpeed) {
            out.sunk = true;
            break;
        }
        bool calm = speed < kCalmSpeed && std::fabs(ball->GetAngularVelocity()) < kCalmSpin;
        calmFrames = calm ? calmFrames + 1 : 0;
        if (calmFrames >= kCalmFrames || !ball->IsAwake()) {
            out.sunk = OnHoleLine(p);
            break;
        }
    }
    out.last = {ball->GetPosition().x, ball->GetPosition().y};
    if (!landed) out.landing = out.last;
    if (!out.reset) out.rest = out.last;
    out.frames = frame + 1;
    world_->DestroyBody(ball);
    return out;
}

}  // namespace autoplay
