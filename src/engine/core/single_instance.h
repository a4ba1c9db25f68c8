#pragma once
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {

// When the copy of a single instance that a reloaded scene brings along removes its object.
enum class CopyRemoval { AtOnce, EndOfFrame };

// A component of which one instance survives every scene load: the first one awoken becomes the
// instance, and the copy a reloaded scene brings along removes its own scene object. A subclass
// that overrides Awake or OnDestroy calls these first.
template <typename T, CopyRemoval removal = CopyRemoval::AtOnce>
class SingleInstance : public Component {
public:
    static T* Instance() { return instance_; }

protected:
    void Awake() override {
        if (instance_ && instance_ != this) {
            if (removal == CopyRemoval::AtOnce)
                Runtime::Get().DestroyImmediate(gameObject());
            else
                Runtime::Get().Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        Runtime::Get().DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline T* instance_ = nullptr;
};

}  // namespace engine
