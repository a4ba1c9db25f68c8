#pragma once
#include "engine/system/engine.h"

namespace scenes {

// A new scene object with its name and tag, under `parent` when given.
inline engine::GameObject* Create(const char* name, const char* tag = "", engine::Transform* parent = nullptr) {
    engine::GameObject* o = engine::Engine::Get().CreateObject(name, parent);
    o->tag = tag;
    return o;
}

}  // namespace scenes
