#include "engine/system/engine.h"

#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/store/preferences.h"
#include "engine/ui/pointer_dispatch.h"

namespace engine {

Engine::Engine(const Options& options)
    : Runtime(options),
      physics_(std::make_unique<PhysicsWorld>()),
      render_(std::make_unique<RenderSystem>()),
      prefs_(std::make_unique<PreferenceStore>(options.dataDir)) {
    FixedStep.Subscribe(this, [this](float dt) { physics_->Step(dt); });
    // Widgets see the pointer before the course does, so a press on a button never aims.
    BeforeUpdate.Subscribe(this, [] { ui::PointerDispatch::Run(); });
}

Engine::~Engine() {
    // Components still hold bodies and renderer registrations: end them while those exist.
    DestroyAllObjects();
    physics_.reset();
}

}  // namespace engine
