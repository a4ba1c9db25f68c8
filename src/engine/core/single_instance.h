#pragma once
#include "engine/core/runtime.h"

namespace engine {

// Single instances that survive scene loads: the first one becomes the instance, and the copy a
// reloaded scene brings along removes its own scene object. Returns false for such a copy.
template <typename T>
bool ClaimSingleInstance(T*& instance, T* self, bool destroyAtOnce = true) {
    if (instance && instance != self) {
        if (destroyAtOnce)
            Runtime::Get().DestroyImmediate(self->gameObject());
        else
            Runtime::Get().Destroy(self->gameObject());
        return false;
    }
    instance = self;
    Runtime::Get().DontDestroyOnLoad(self->gameObject());
    return true;
}

}  // namespace engine
