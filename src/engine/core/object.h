#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/coroutine.h"
#include "engine/math/math.h"

namespace engine {

class GameObject;
class Component;
class Scene;

// The name of a delayed call, declared once as a constant of the component that owns the call,
// so that a misspelt name does not compile.
struct DelayedCall {
    explicit constexpr DelayedCall(std::string_view callName) : name(callName) {}
    std::string_view name;
};

// A component whose state must follow its object when game code moves it (a physics body).
class TransformFollower {
public:
    virtual ~TransformFollower() = default;
    virtual void SyncFromTransform() = 0;
};

// Position, rotation about z (degrees) and scale, relative to the parent. A turn about the
// vertical axis (`localYaw`) is applied after the turn about z: seen from the camera it narrows
// and mirrors the picture, as a coin spinning on edge or a backdrop turned round.
class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}

    Vec3 localPosition{};
    float localRotation = 0;  // degrees about z
    float localYaw = 0;       // degrees about the vertical axis (y)
    Vec3 localScale{1, 1, 1};

    // The local rotation as Euler angles in degrees: (0, yaw, z-rotation), each in [0, 360).
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees) { localYaw = degrees.y; localRotation = degrees.z; }

    Vec3 Position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }
    void SetPosition(Vec3 world);
    float Rotation() const { return parent_ ? parent_->Rotation() + localRotation : localRotation; }
    void SetRotation(float worldDegrees) { localRotation = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees; Moved(); }
    void SetLocalPosition(Vec3 p) { localPosition = p; Moved(); }

    // Local point of this transform -> world point.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* Parent() const { return parent_; }
    void SetParent(Transform* parent);
    const std::vector<Transform*>& Children() const { return children_; }
    // Direct child by object name.
    Transform* Find(std::string_view name) const;

    GameObject* gameObject() const { return gameObject_; }

private:
    void Moved();
    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// A component's lifecycle: Awake when created (object active), OnEnable/OnDisable as it becomes
// live or not, Start once before its first Update, Update every frame while live, OnDestroy last.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Started() const { return started_; }

    // Timed sequences owned by this component; hiding the object or destroying it ends them.
    void StartCoroutine(Coroutine routine);
    void StopAllCoroutines();
    int RunningCoroutines() const;

    // Delayed calls by name: a method registered under a name runs after `delay` game seconds.
    void RegisterInvokable(DelayedCall call, std::function<void()> fn);
    void Invoke(DelayedCall call, float delay);
    bool IsInvoking(DelayedCall call) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component without an Update of its own is left out of the update pass after its first
    // call here.
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class Transform;
    void Reconcile();  // brings OnEnable/OnDisable in line with active-and-enabled
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable has run without a matching OnDisable
    bool started_ = false;
    bool destroyed_ = false;
    bool updatesNothing_ = false;  // its Update is this class's empty one
    std::vector<std::pair<std::string_view, std::function<void()>>> invokables_;
};

class GameObject {
public:
    GameObject(std::string name, Scene* scene) : name(std::move(name)), scene_(scene), transform(this) {}
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    int layer = 0;
private:
    Scene* scene_;
public:
    Transform transform;

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);  // show or hide, with its children
    bool Destroyed() const { return destroyed_; }
    Scene* GetScene() const { return scene_; }
    bool Persistent() const { return persistent_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform.Children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Runtime;
    friend class Component;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    void HierarchyChanged();  // activation changed here or above: reconcile every component below
    void AwakeAll();
    bool active_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    // The components that follow the transform (rigid bodies, colliders), found once on attach
    // rather than searched for on every move.
    std::vector<std::pair<Component*, TransformFollower*>> bodies_;
};

// Shows or hides an object that a scene may leave out (nothing happens for a null one).
inline void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace engine
