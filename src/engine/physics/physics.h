#pragma once
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// One named physics layer, declared once as a constant so that a misspelt layer does not compile.
struct PhysicsLayer {
    int index;
    std::string_view name;
    constexpr int Mask() const { return 1 << index; }
};

// Named physics layers; a mask has bit (1 << layer) for every layer it includes.
struct Layers {
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static void Define(const PhysicsLayer& layer) { Define(layer.index, std::string(layer.name)); }
    static void Define(int index, std::string name);
    static int Mask(std::string_view name) { int l = NameToLayer(name); return l < 0 ? 0 : 1 << l; }
};

// Friction and bounciness shared by every collider that uses it: a change reaches them all.
class PhysicsMaterial2D {
public:
    PhysicsMaterial2D(float friction = 0.4f, float bounciness = 0) : friction_(friction), bounciness_(bounciness) {}
    // Colliders still using it keep their last values and forget it.
    ~PhysicsMaterial2D();
    PhysicsMaterial2D(const PhysicsMaterial2D&) = delete;
    PhysicsMaterial2D& operator=(const PhysicsMaterial2D&) = delete;
    float Friction() const { return friction_; }
    float Bounciness() const { return bounciness_; }
    void SetFriction(float f);
    void SetBounciness(float b);

private:
    friend class Collider2D;
    void Apply();
    float friction_, bounciness_;
    std::vector<Collider2D*> users_;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// The scene's physics world. One exists at a time, owned by the engine; colliders and bodies
// reach it through Current().
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    static PhysicsWorld& Current();
    b2World& World() { return *world_; }
    void Step(float dt);
    int StepCount() const { return steps_; }

    // Closest collider on a layer of `mask` crossed by the segment from a to b; a segment that
    // starts inside a collider reports it too.
    RaycastHit2D Linecast(Vec2 a, Vec2 b, int mask) const;
    // Whether any collider on a layer of `mask` overlaps the circle.
    Collider2D* OverlapCircle(Vec2 center, float radius, int mask) const;

    // A moved static collider is put in place just before the world is next stepped or
    // queried: a terrain segment that is moved and then rebuilt pays for its pieces once.
    void DeferMove(Collider2D* collider);
    void CancelMove(Collider2D* collider);
    void ApplyDeferredMoves() const;

    // The rigid body on this object, or null; for drawing, which places an object carried by a
    // body between the body's steps. The world holds few bodies (the ball), so this is cheap.
    const Rigidbody2D* BodyOf(const GameObject* object) const;
    // The world of the running engine, or null when there is none.
    static PhysicsWorld* Find();

    // The world moved back by `offset` (engine::WorldShift): every body with it, each rigid
    // body's object and drawn poses too; a static collider is put back where its object is
    // once the game has moved that object.
    void ShiftOrigin(Vec3 offset);

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    std::unique_ptr<b2World> world_;
    mutable std::vector<Collider2D*> deferredMoves_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> staticColliders_;  // those with a static body of their own
    int steps_ = 0;
};

// Where a body is: its position and its angle (radians).
struct BodyPose {
    Vec2 position{};
    float angle = 0;
};

// A dynamic rigid body; the object's position follows it after every physics step.
class Rigidbody2D : public Component, public TransformFollower {
public:
    float mass = 1;
    float linearDamping = 0;
    float angularDamping = 0;
    float gravityScale = 1;
    bool bullet = true;  // continuous collision: no shot passes through the ground
    bool syncRotation = true;  // false: the object stays upright while the body spins
    float Angle() const;       // radians

    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    float AngularVelocity() const;
    void SetAngularVelocity(float w);
    // Continuous force: accumulates until the next physics step, is applied there, then cleared.
    void AddForce(Vec2 force);
    Vec2 PendingForce() const { return pendingForce_; }
    // Sum of every force the physics steps have applied so far; the difference over a frame
    // is what that frame pushed the body with.
    Vec2 AppliedForceTotal() const { return appliedForceTotal_; }
    b2Body* Body() const { return body_; }
    void SyncFromTransform() override;
    void SyncToTransform();  // after a step
    void ApplyMass();

    // Drawn between its last two steps, so that it moves evenly at any frame rate while the
    // physics keeps its fixed step; off: drawn where the latest step left it.
    bool interpolate = true;
    // The pose before and after the latest step. Game code placing the object sets both, so
    // a ball put back on its tee is drawn there at once instead of sliding back.
    BodyPose PreviousPose() const { return previous_; }
    BodyPose CurrentPose() const { return current_; }
    // The pose to draw when game time is `stepFraction` of a step past the latest step: that
    // much of the way from the previous pose to the current one (the current one when off).
    BodyPose DrawnPose(float stepFraction) const;
    // The world moved back by `offset` and the body with it: the object and both poses follow,
    // without the jump a placement by game code would be.
    void Shifted(Vec3 offset);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    BodyPose PoseNow() const;
    b2Body* body_ = nullptr;
    Vec2 pendingForce_{};
    Vec2 appliedForceTotal_{};
    BodyPose previous_{}, current_{};
};

class Collider2D : public Component, public TransformFollower {
public:
    ~Collider2D() override;
    void SetMaterial(PhysicsMaterial2D* material);
    PhysicsMaterial2D* Material() const { return material_; }
    int Layer() const { return gameObject()->layer; }
    void SyncFromTransform() override;
    bool TestPoint(Vec2 world) const;

protected:
    friend class PhysicsMaterial2D;
    friend class PhysicsWorld;
    void PlaceOwnBody();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void CreateFixtures(b2Body* body) = 0;
    void Rebuild();
    void ApplyMaterial();
    b2Body* BodyForFixtures() const;
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;  // a static body when the object has no rigid body
    bool moveDeferred_ = false;
    PhysicsMaterial2D* material_ = nullptr;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    void SetRadius(float r) { radius = r; Rebuild(); }

protected:
    void CreateFixtures(b2Body* body) override;
};

// A closed outline, solid from outside; concave outlines are fine (a chain loop).
class PolygonCollider2D : public Collider2D {
public:
    void SetPath(const std::vector<Vec2>& points);
    const std::vector<Vec2>& Points() const { return points_; }
    // Moves every point of the path by `delta` in place: the pieces keep their contacts, so a
    // ball lying on them stays settled, as when the whole world is shifted.
    void TranslatePath(Vec2 delta);

protected:
    void CreateFixtures(b2Body* body) override;

private:
    std::vector<Vec2> points_;
    std::vector<b2Vec2> scratch_;
};

}  // namespace engine
