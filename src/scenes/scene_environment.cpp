#include "engine/render/particle_system.h"
#include "environment/sky_backdrop.h"
#include "scenes/palette.h"
#include "scenes/scene_object.h"
#include "scenes/scene_parts.h"

namespace scenes {

// The sky and its hills travel with the camera, drawn behind everything else. The falling
// effect hangs just above the view and drifts down across it; the wind pushes it sideways.
engine::ParticleSystem* BuildEnvironment(engine::GameObject& cameraObject) {
    auto* sky = cameraObject.AddComponent<environment::SkyBackdrop>();
    sky->sortingOrder = -100;

    engine::GameObject* falling = Create("FallingEffect", "", &cameraObject.transform);
    falling->transform.localPosition = {0, 27, 0};
    auto* particles = falling->AddComponent<engine::ParticleSystem>();
    particles->sortingOrder = 20;
    particles->boxSize = {32, 2};
    particles->startLifetime = 3.5f;
    particles->emissionRate = 14;
    particles->startSize = 0.12f;
    particles->startColor = palette::kFalling;
    particles->velocityOverLifetime.x = engine::MinMaxCurve::Constant(0);
    return particles;
}

}  // namespace scenes
