#pragma once
#include <memory>

#include "engine/core/runtime.h"

namespace engine {

class PhysicsWorld;
class RenderSystem;
class PreferenceStore;

// The engine as the game sees it: the runtime with its modules put together (physics stepped
// in the runtime's fixed steps, widgets given the pointer before the updates, rendering and
// the preference store). One engine exists at a time; game code reaches it through Engine::Get().
class Engine : public Runtime {
public:
    explicit Engine(const Options& options);
    ~Engine();

    static Engine& Get() { return static_cast<Engine&>(Runtime::Get()); }

    PhysicsWorld& Physics() { return *physics_; }
    RenderSystem& Render() { return *render_; }
    PreferenceStore& Preferences() { return *prefs_; }

private:
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<PreferenceStore> prefs_;
};

}  // namespace engine
