/*
 * Runs the game's Box2D world and keeps bodies and game objects in agreement in both directions.
 * Dynamic bodies write their pose to their objects after each step, while static colliders follow
 * their objects through a queue of moves that is emptied before a step or query. Colliders build
 * their fixtures on the object's rigid body if there is one, otherwise on a static body of their
 * own, and each fixture points back to its collider so that queries can filter by layer. Bodies
 * and colliders reach the world through Current(), so it must exist before they wake and outlive
 * them.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "engine/core/runtime.h"
#include "engine/core/world_shift.h"
#include "engine/physics/outline.h"

namespace engine {
namespace {

// A function-local static, built on first use, so layers can be defined from other static
// initialisers whatever their order. An empty entry means that the index has no name.
std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        return n;
    }();
    return names;
}

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// A disabled collider never matches, whatever its layer. Layer 3 tests bit 8, so a mask of 9 takes
// in layers 0 and 3.
bool InMask(b2Fixture* f, int mask) {
    Collider2D* c = ColliderOf(f);
    return c && c->IsActiveAndEnabled() && (mask & (1 << c->Layer()));
}

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

}  // namespace

// Unnamed slots are skipped, so an empty name finds nothing. If two layers share a name, the lower
// index wins.
int Layers::NameToLayer(std::string_view name) {
    auto& names = LayerNames();
    for (int i = 0; i < 32; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

// The index must lie in 0 to 31, the bounds of the table and of the mask bits. Defining an index
// again replaces its name.
void Layers::Define(int index, std::string name) { LayerNames()[index] = std::move(name); }

// ---- material

PhysicsMaterial2D::~PhysicsMaterial2D() {
    // The pointer is cleared directly because SetMaterial would erase from users_ during this loop
    // and put the default friction back on the fixtures.
    for (Collider2D* c : users_) c->material_ = nullptr;
}

void PhysicsMaterial2D::SetFriction(float f) {
    friction_ = f;
    Apply();
}
void PhysicsMaterial2D::SetBounciness(float b) {
    bounciness_ = b;
    Apply();
}
void PhysicsMaterial2D::Apply() {
    for (auto* c : users_) c->ApplyMaterial();
}

// ---- world

namespace {
PhysicsWorld* currentWorld = nullptr;
}

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    assert(currentWorld == nullptr && "one physics world at a time");
    currentWorld = this;
    bodies_.reserve(8);
    // The callback captures this, so the destructor has to unsubscribe under the same key.
    WorldShift::ShiftingModules.Subscribe(this, [this](Vec3 offset) { ShiftOrigin(offset); });
}

// Rigid bodies and colliders that still own a Box2D body must be destroyed before this runs: their
// OnDestroy goes through Current(), which asserts that a world exists.
PhysicsWorld::~PhysicsWorld() {
    WorldShift::ShiftingModules.Unsubscribe(this);
    currentWorld = nullptr;
}

void PhysicsWorld::ShiftOrigin(Vec3 offset) {
    ApplyDeferredMoves();  // every static body where its object was, before both move
    // Box2D subtracts the offset from every body position: with an offset of 100, a body at x =
    // 130 lands at 30. Rigid bodies then adjust their objects and stored poses by the same amount.
    world_->ShiftOrigin({offset.x, offset.y});
    for (Rigidbody2D* rb : bodies_) rb->Shifted(offset);
    // A static body follows its object: the component that placed the object moves it in its
    // own answer to the shift, and the body is put where the object then is before the next
    // step or query (an object nobody moves keeps its body where it was).
    for (Collider2D* c : staticColliders_)
        if (!c->moveDeferred_) {
            // The flag goes up together with the queue entry; SyncFromTransform and TranslatePath
            // check it and do not queue the collider again.
            c->moveDeferred_ = true;
            DeferMove(c);
        }
}

PhysicsWorld& PhysicsWorld::Current() {
    assert(currentWorld);
    return *currentWorld;
}

PhysicsWorld* PhysicsWorld::Find() { return currentWorld; }

const Rigidbody2D* PhysicsWorld::BodyOf(const GameObject* object) const {
    for (const Rigidbody2D* rb : bodies_)
        if (rb->gameObject() == object) return rb;
    return nullptr;
}

void PhysicsWorld::DeferMove(Collider2D* collider) { deferredMoves_.push_back(collider); }

void PhysicsWorld::CancelMove(Collider2D* collider) { std::erase(deferredMoves_, collider); }

// Const because the const queries call it, which is why the queue is mutable. PlaceOwnBody lowers
// each flag, so a collider listed twice is moved once.
void PhysicsWorld::ApplyDeferredMoves() const {
    if (deferredMoves_.empty()) return;
    for (Collider2D* c : deferredMoves_)
        if (c->moveDeferred_) c->PlaceOwnBody();
    deferredMoves_.clear();
}

void PhysicsWorld::Step(float dt) {
    ApplyDeferredMoves();
    // The arguments after dt are Box2D's velocity and position iterations. Static bodies have to
    // be in place by now, or contacts would be solved against old ground.
    world_->Step(dt, 8, 3);  // forces are cleared automatically after the step
    ++steps_;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        // Only Rigidbody2D stores itself in a body's user data; the static bodies made by
        // colliders leave it null and are passed over.
        auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
        if (rb && b->GetType() == b2_dynamicBody) rb->SyncToTransform();
    }
}

RaycastHit2D PhysicsWorld::Linecast(Vec2 a, Vec2 b, int mask) const {
    struct Callback : b2RayCastCallback {
        int mask;
        RaycastHit2D hit;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2&, float fraction) override {
            if (!InMask(f, mask)) return -1;  // ignore and go on
            // Box2D reports fixtures in no set order, but returning the fraction clips the ray
            // there, so a later report can only be nearer and may overwrite this one. After a hit
            // at 0.6, one at 0.25 replaces it; the other way round, the one at 0.6 is no longer
            // reported.
            hit.collider = ColliderOf(f);
            hit.point = {point.x, point.y};
            hit.fraction = fraction;
            return fraction;  // keep looking for a closer one
        }
    } cb;
    cb.mask = mask;
    ApplyDeferredMoves();
    // Box2D's ray cast asserts a line of non-zero length, so a single point gives an empty hit,
    // even inside a collider.
    if (a == b) return cb.hit;
    // A line that starts inside a shape reports it, as players' intuition of "touching" expects.
    struct StartInside : b2QueryCallback {
        int mask;
        b2Vec2 p;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            // Needed because a Box2D ray cast does not report a circle that it starts in. A chain
            // has no interior for TestPoint, so polygon colliders are found only where the line
            // crosses their edges.
            if (InMask(f, mask) && f->TestPoint(p)) {
                found = ColliderOf(f);
                return false;
            }
            return true;
        }
    } inside;
    inside.mask = mask;
    inside.p = ToB2(a);
    b2AABB box;
    // The tiny box only picks candidates from the broad phase; TestPoint makes the exact decision.
    box.lowerBound = inside.p - b2Vec2(0.001f, 0.001f);
    box.upperBound = inside.p + b2Vec2(0.001f, 0.001f);
    world_->QueryAABB(&inside, box);
    if (inside.found) {
        cb.hit.collider = inside.found;
        cb.hit.point = a;
        cb.hit.fraction = 0;
        return cb.hit;
    }
    world_->RayCast(&cb, ToB2(a), ToB2(b));
    return cb.hit;
}

// Narrows in three stages: the broad phase, the box of each shape piece, then the exact shape
// test. It returns the first match, not the nearest, or null. A chain counts only by its edges, so
// a circle lying wholly inside an outline without touching it is not found.
Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, int mask) const {
    struct Callback : b2QueryCallback {
        int mask;
        b2CircleShape circle;
        b2Transform xf;
        b2AABB box;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (!InMask(f, mask)) return true;
            const b2Shape* shape = f->GetShape();
            // A chain's pieces each have their own box: only those near the circle are tested.
            for (int child = 0; child < shape->GetChildCount(); ++child) {
                if (!b2TestOverlap(f->GetAABB(child), box)) continue;
                if (b2TestOverlap(shape, child, &circle, 0, f->GetBody()->GetTransform(), xf)) {
                    found = ColliderOf(f);
                    return false;
                }
            }
            return true;
        }
    } cb;
    cb.mask = mask;
    ApplyDeferredMoves();
    cb.circle.m_radius = radius;
    cb.circle.m_p.SetZero();
    cb.xf.Set(ToB2(center), 0);
    cb.box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
    cb.box.upperBound = ToB2(center) + b2Vec2(radius, radius);
    world_->QueryAABB(&cb, cb.box);
    return cb.found;
}

// ---- rigid body

void Rigidbody2D::Awake() {
    // Damping, gravity scale and the bullet flag are copied from the fields only here, so later
    // changes to the fields do not reach the body. The mass follows in ApplyMass, once a collider
    // has built its fixtures.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    Vec3 p = transform().Position();
    def.position.Set(p.x, p.y);
    def.angle = transform().Rotation() * kDegToRad;
    def.bullet = bullet;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.gravityScale = gravityScale;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    PhysicsWorld& world = PhysicsWorld::Current();
    body_ = world.World().CreateBody(&def);
    world.bodies_.push_back(this);
    // Equal poses make the first drawn frame show the body in place instead of sliding in from the
    // origin.
    previous_ = current_ = PoseNow();
}

void Rigidbody2D::ApplyMass() {
    // Keep the shape's mass distribution but give the body the mass the scene asked for.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float scale = md.mass > 0 ? mass / md.mass : 1;
    md.mass = mass;
    md.I *= scale;
    body_->SetMassData(&md);
}

void Rigidbody2D::OnEnable() {
    if (body_) body_->SetEnabled(true);
}
void Rigidbody2D::OnDisable() {
    // A disabled body component keeps simulating, as the ball does when its controller is off;
    // only hiding the object takes the body out of the world.
    if (body_ && !gameObject()->ActiveInHierarchy()) body_->SetEnabled(false);
}
void Rigidbody2D::OnDestroy() {
    if (body_) {
        PhysicsWorld& world = PhysicsWorld::Current();
        world.World().DestroyBody(body_);
        std::erase(world.bodies_, this);
    }
    // DestroyBody has freed the fixtures too. With a null body, BodyForFixtures no longer offers
    // it, so a collider destroyed later does not free them again.
    body_ = nullptr;
}

Vec2 Rigidbody2D::Velocity() const {
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}
void Rigidbody2D::SetVelocity(Vec2 v) {
    body_->SetLinearVelocity(ToB2(v));
    // Box2D wakes a body by itself only for a non-zero velocity; this wakes it for zero as well.
    body_->SetAwake(true);
}
float Rigidbody2D::AngularVelocity() const { return body_->GetAngularVelocity(); }
void Rigidbody2D::SetAngularVelocity(float w) { body_->SetAngularVelocity(w); }

void Rigidbody2D::AddForce(Vec2 force) {
    body_->ApplyForceToCenter(ToB2(force), true);
    // Keeps a sum of its own beside Box2D's. Forces of 1 and 2 along x between steps make 3
    // pending, which the next step moves to the applied total; if a frame runs several steps, only
    // the first one feels them.
    pendingForce_ = pendingForce_ + force;
}

void Rigidbody2D::SyncFromTransform() {
    if (!body_) return;
    Vec3 p = transform().Position();
    // Without syncRotation the object's rotation says nothing about the body, so the body keeps
    // the angle it has spun to.
    body_->SetTransform({p.x, p.y}, syncRotation ? transform().Rotation() * kDegToRad : body_->GetAngle());
    body_->SetAwake(true);
    // Placed by game code: a jump, not motion, so there is nothing to draw in between.
    previous_ = current_ = PoseNow();
}

void Rigidbody2D::SyncToTransform() {
    appliedForceTotal_ = appliedForceTotal_ + pendingForce_;
    pendingForce_ = {};  // the step has applied and cleared it
    // Must come before current_ is read again, or both poses would be the same and there would be
    // nothing to interpolate.
    previous_ = current_;
    current_ = PoseNow();
    b2Vec2 p = body_->GetPosition();
    Vec3 cur = transform().localPosition;
    // The world position goes straight into the local one, which fits only an object without a
    // parent. Box2D has no z, so the object's own is kept.
    transform().localPosition = {p.x, p.y, cur.z};
    if (syncRotation) transform().localRotation = body_->GetAngle() * kRadToDeg;
}

float Rigidbody2D::Angle() const { return body_ ? body_->GetAngle() : 0; }

BodyPose Rigidbody2D::PoseNow() const {
    b2Vec2 p = body_->GetPosition();
    return {{p.x, p.y}, body_->GetAngle()};
}

void Rigidbody2D::Shifted(Vec3 offset) {
    Vec2 d = offset.xy();
    // Both poses move by the same amount, so the motion between them survives: with an offset of
    // 100, a step from 130 to 130.4 becomes one from 30 to 30.4.
    previous_.position = previous_.position - d;
    current_.position = current_.position - d;
    // Box2D has moved the body; the object is carried by it (a body's object is a root).
    transform().localPosition.x -= offset.x;
    transform().localPosition.y -= offset.y;
}

BodyPose Rigidbody2D::DrawnPose(float stepFraction) const {
    if (!interpolate) return current_;
    // A quarter of a step past the latest one, a body that went from x = 2 to x = 4 is drawn at
    // 2.5. Box2D's angle keeps counting past a full turn instead of wrapping, so blending it
    // linearly does not spin backwards.
    return {Lerp(previous_.position, current_.position, stepFraction),
            Lerp(previous_.angle, current_.angle, stepFraction)};
}

// ---- colliders

Collider2D::~Collider2D() {
    // Covers a collider deleted without OnDestroy, which drops the material itself. An entry left
    // in users_ would have the material write to a dead collider.
    if (material_) std::erase(material_->users_, this);
}

// Null while the object's rigid body has not woken and there is no static body. Rebuild then does
// nothing, and a later call such as the one in OnEnable creates the fixtures.
b2Body* Collider2D::BodyForFixtures() const {
    if (auto* rb = gameObject()->GetComponent<Rigidbody2D>(); rb && rb->Body()) return rb->Body();
    return ownBody_;
}

void Collider2D::Awake() {
    if (!gameObject()->GetComponent<Rigidbody2D>()) {
        b2BodyDef def;
        def.type = b2_staticBody;
        Vec3 p = transform().Position();
        def.position.Set(p.x, p.y);
        ownBody_ = PhysicsWorld::Current().World().CreateBody(&def);
        PhysicsWorld::Current().staticColliders_.push_back(this);
    }
    Rebuild();
}

void Collider2D::OnEnable() {
    if (ownBody_) ownBody_->SetEnabled(true);
    Rebuild();
}

// Drops the fixtures but keeps the static body and the shape's own data, from which OnEnable
// builds them again.
void Collider2D::OnDisable() {
    if (b2Body* body = BodyForFixtures())
        for (auto* f : fixtures_) body->DestroyFixture(f);
    fixtures_.clear();
    if (ownBody_) ownBody_->SetEnabled(false);
}

void Collider2D::OnDestroy() {
    if (moveDeferred_) PhysicsWorld::Current().CancelMove(this);
    moveDeferred_ = false;
    if (ownBody_) {
        PhysicsWorld::Current().World().DestroyBody(ownBody_);
        std::erase(PhysicsWorld::Current().staticColliders_, this);
    } else if (b2Body* body = BodyForFixtures())
        for (auto* f : fixtures_) body->DestroyFixture(f);
    // Must be emptied before SetMaterial, which calls ApplyMaterial and would otherwise write to
    // fixtures already freed. Those on a static body went with it in DestroyBody.
    fixtures_.clear();
    ownBody_ = nullptr;
    SetMaterial(nullptr);
}

void Collider2D::SetMaterial(PhysicsMaterial2D* material) {
    // Leaving the old list first means that setting the same material twice still gives one entry.
    if (material_) std::erase(material_->users_, this);
    material_ = material;
    if (material_) material_->users_.push_back(this);
    ApplyMaterial();
}

void Collider2D::ApplyMaterial() {
    for (auto* f : fixtures_) {
        f->SetFriction(material_ ? material_->Friction() : 0.4f);
        f->SetRestitution(material_ ? material_->Bounciness() : 0.0f);
    }
    // Existing contacts keep their mixed values; refresh them so the change is felt at once.
    if (b2Body* body = BodyForFixtures())
        for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
            // Box2D mixes friction as the root of the product, so 0.4 against 0.9 gives 0.6, and
            // takes the larger bounciness.
            ce->contact->ResetFriction();
            ce->contact->ResetRestitution();
        }
}

// Replaces all fixtures, which also ends their contacts. An inactive collider is left with none
// until OnEnable calls this again.
void Collider2D::Rebuild() {
    b2Body* body = BodyForFixtures();
    if (!body) return;
    for (auto* f : fixtures_) body->DestroyFixture(f);
    fixtures_.clear();
    if (!IsActiveAndEnabled()) return;
    if (moveDeferred_) {
        PhysicsWorld::Current().CancelMove(this);
        PlaceOwnBody();  // cheap now that the body has no pieces
    }
    CreateFixtures(body);
    for (auto* f : fixtures_) f->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    ApplyMaterial();
    // Adding or removing fixtures with density makes Box2D work out the mass anew from the shapes,
    // so the wanted mass is put back last.
    if (auto* rb = gameObject()->GetComponent<Rigidbody2D>(); rb && rb->Body()) rb->ApplyMass();
}

// A static body without fixtures is cheap to move and is placed at once; one with fixtures is
// queued, since moving it updates the broad phase for every piece.
void Collider2D::SyncFromTransform() {
    if (!ownBody_) {
        Rebuild();  // now on the rigid body
    } else if (fixtures_.empty()) {
        PlaceOwnBody();
    } else if (!moveDeferred_) {
        moveDeferred_ = true;
        PhysicsWorld::Current().DeferMove(this);
    }
}

void Collider2D::PlaceOwnBody() {
    moveDeferred_ = false;
    if (!ownBody_) return;
    Vec3 p = transform().Position();
    // Also refreshes the pieces' broad-phase boxes when the position is unchanged, which
    // TranslatePath relies on. The angle is fixed at 0: a static collider follows its object's
    // position but not its rotation.
    ownBody_->SetTransform({p.x, p.y}, 0);
}

bool Collider2D::TestPoint(Vec2 world) const {
    if (moveDeferred_) PhysicsWorld::Current().ApplyDeferredMoves();
    for (auto* f : fixtures_)
        if (f->TestPoint(ToB2(world))) return true;
    return false;
}

void CircleCollider2D::CreateFixtures(b2Body* body) {
    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef def;
    def.shape = &shape;
    // Any positive density would do: it gives the body a mass distribution that ApplyMass scales
    // to the wanted mass. Box2D clones the shape, so a local one is enough.
    def.density = 1;
    fixtures_.push_back(body->CreateFixture(&def));
}

void PolygonCollider2D::SetPath(const std::vector<Vec2>& points) {
    points_ = points;
    Rebuild();
}

void PolygonCollider2D::TranslatePath(Vec2 delta) {
    for (Vec2& p : points_) p = p + delta;
    const b2Vec2 d = ToB2(delta);
    for (b2Fixture* f : fixtures_) {
        if (f->GetType() != b2Shape::e_chain) continue;
        auto* chain = static_cast<b2ChainShape*>(f->GetShape());
        // A loop stores its first point again at the end, so four outline points make an m_count
        // of 5 and the closing copy moves too.
        for (int i = 0; i < chain->m_count; ++i) chain->m_vertices[i] += d;
        // These neighbours at the loop's seam are separate copies; left behind, they would spoil
        // collisions where the outline closes.
        chain->m_prevVertex += d;
        chain->m_nextVertex += d;
    }
    // The pieces' boxes in the broad phase are refreshed when the body is next put in place.
    if (ownBody_ && !fixtures_.empty() && !moveDeferred_) {
        moveDeferred_ = true;
        PhysicsWorld::Current().DeferMove(this);
    }
}

void PolygonCollider2D::CreateFixtures(b2Body* body) {
    SolidOutline(points_, scratch_);
    // Box2D asserts at least three points for a loop, so a degenerate path simply has no fixture.
    // The chain copies the points, which lets scratch_ be reused, and without a density it adds no
    // mass.
    if (scratch_.size() < 3) return;
    b2ChainShape chain;
    chain.CreateLoop(scratch_.data(), static_cast<int>(scratch_.size()));
    b2FixtureDef def;
    def.shape = &chain;
    fixtures_.push_back(body->CreateFixture(&def));
}

}  // namespace engine
