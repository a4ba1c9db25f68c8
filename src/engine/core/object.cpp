/*
 * Places objects in a tree of transforms and switches their components on and off as that tree
 * changes. SetActive walks down the tree through HierarchyChanged, while Attach and AwakeAll bring
 * in new components. These paths end in Component::Reconcile, which compares the wanted state with
 * `live_` and calls OnEnable or OnDisable when they differ. Timers, coroutines and the update list
 * belong to the current Runtime, so one must exist.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"

namespace engine {

// ---- Transform

Vec3 Transform::TransformPoint(Vec3 p) const {
    // The order is scale, turn about z, yaw, offset, then the parent. With scale 2, rotation 90
    // and position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    float rad = localRotation * kDegToRad;
    float c = std::cos(rad), s = std::sin(rad);
    float sx = p.x * localScale.x, sy = p.y * localScale.y, sz = p.z * localScale.z;
    float x = c * sx - s * sy, y = s * sx + c * sy, z = sz;
    if (localYaw != 0) {
        float yaw = localYaw * kDegToRad;
        float cy = std::cos(yaw), sn = std::sin(yaw);
        float turnedX = cy * x + sn * z;
        z = cy * z - sn * x;
        x = turnedX;
    }
    Vec3 local{localPosition.x + x, localPosition.y + y, localPosition.z + z};
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint step by step in reverse, so the outermost parent is removed first and
    // the local scale last.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 d = p - localPosition;
    if (localYaw != 0) {
        float yaw = localYaw * kDegToRad;
        float cy = std::cos(yaw), sn = std::sin(yaw);
        float x = cy * d.x - sn * d.z;
        d.z = sn * d.x + cy * d.z;
        d.x = x;
    }
    float rad = -localRotation * kDegToRad;
    float c = std::cos(rad), s = std::sin(rad);
    // An axis scaled to zero is divided by 1 instead, which keeps the result finite, though the
    // original coordinate on that axis cannot be recovered.
    auto safe = [](float v) { return v == 0.0f ? 1.0f : v; };
    return {(c * d.x - s * d.y) / safe(localScale.x), (s * d.x + c * d.y) / safe(localScale.y),
            d.z / safe(localScale.z)};
}

Vec3 Transform::LocalEulerAngles() const {
    auto wrap = [](float degrees) {
        // fmod keeps the sign of its input: 450 gives 90, but -90 stays -90 and needs the added
        // turn to become 270.
        float w = std::fmod(degrees, 360.0f);
        return w < 0 ? w + 360.0f : w;
    };
    return {0, wrap(localYaw), wrap(localRotation)};
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
    Moved();
}

void Transform::SetParent(Transform* parent) {
    // The local values are kept, so the object's world placement changes with its new parent.
    Runtime::NoteSceneChange();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
}

Transform* Transform::Find(std::string_view name) const {
    for (auto* c : children_)
        if (c->gameObject_->name == name && !c->gameObject_->Destroyed()) return c;
    return nullptr;
}

void Transform::Moved() {
    // Physics bodies follow their object when game code places it.
    for (auto [component, body] : gameObject_->bodies_)
        if (!component->destroyed_) body->SyncFromTransform();
}

// ---- Component

Transform& Component::transform() const { return gameObject_->transform; }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Reconcile();
}

void Component::Update() {
    // Getting here normally means that the class has no Update of its own. An override that calls
    // this version marks itself too, and is left out when the list is next rebuilt.
    updatesNothing_ = true;
    Runtime::Get().updateListDirty_ = true;
}

void Component::Reconcile() {
    bool should = awoken_ && IsActiveAndEnabled();
    // `live_` changes before the callback runs, so a nested Reconcile finds the state already
    // settled and does not call OnEnable or OnDisable twice.
    if (should && !live_) {
        live_ = true;
        if (!started_) Runtime::Get().startPending_ = true;
        OnEnable();
    } else if (!should && live_) {
        live_ = false;
        OnDisable();
    }
}

void Component::StartCoroutine(Coroutine routine) { Runtime::Get().StartCoroutine(this, std::move(routine)); }
void Component::StopAllCoroutines() { Runtime::Get().StopCoroutines(this); }
int Component::RunningCoroutines() const { return Runtime::Get().CountCoroutines(this); }

void Component::RegisterInvokable(DelayedCall call, std::function<void()> fn) {
    invokables_.emplace_back(call.name, std::move(fn));
}

void Component::Invoke(DelayedCall call, float delay) {
    // The first registration under a name wins. The entry stores its index, which stays valid as
    // `invokables_` grows, and a due time in scaled game time.
    for (size_t i = 0; i < invokables_.size(); ++i) {
        if (invokables_[i].first == call.name) {
            Runtime::Get().invokes_.push_back({this, i, Time::time + delay, false});
            return;
        }
    }
    Runtime::Get().LogWarning("Invoke: no method named " + std::string(call.name));
}

bool Component::IsInvoking(DelayedCall call) const {
    // TickInvokes marks an entry dead before calling it, so a method asking about its own call
    // gets false unless it was scheduled again.
    for (auto& e : Runtime::Get().invokes_)
        if (!e.dead && e.owner == this && invokables_[e.index].first == call.name) return true;
    return false;
}

// ---- GameObject

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    if (!active_ || destroyed_) return false;
    Transform* p = transform.Parent();
    return p ? p->gameObject()->ActiveInHierarchy() : true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    Runtime::NoteSceneChange();
    HierarchyChanged();
}

void GameObject::HierarchyChanged() {
    bool activeNow = ActiveInHierarchy();
    // Indexed because Awake may add components and so reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (!activeNow) c->StopAllCoroutines();  // hiding an object ends its timed sequences
        if (activeNow && !c->awoken_ && !Runtime::Get().building_) {
            c->awoken_ = true;
            c->Awake();
        }
        c->Reconcile();
    }
    for (auto* child : transform.Children()) child->gameObject()->HierarchyChanged();
}

void GameObject::AwakeAll() {
    if (!ActiveInHierarchy()) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->awoken_ || c->destroyed_) continue;
        c->awoken_ = true;
        c->Awake();
        c->Reconcile();
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component* raw = c.get();
    if (auto* body = dynamic_cast<TransformFollower*>(raw)) bodies_.emplace_back(raw, body);
    components_.push_back(std::move(c));
    Runtime::Get().updateListDirty_ = true;
    Runtime::NoteSceneChange();
    // While a scene is being built, Awake is left to AwakeAll. Otherwise it runs before
    // AddComponent returns, or, on a hidden object, when HierarchyChanged first finds it active.
    if (!Runtime::Get().building_ && ActiveInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        raw->Reconcile();
    }
}

}  // namespace engine
