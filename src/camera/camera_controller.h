#pragma once
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/math/random.h"

namespace engine {
class BlurEffect;
}

namespace game {
class GameManager;
}

namespace camera {

// Effects of one camera: a smooth follow of an object at a fixed offset while a game is played,
// a snap to that offset, a short random shake, and the switch of the camera's full-screen blur.
// Nothing in the game logic calls it; the scene's controls do.
class CameraController : public engine::Component {
public:
    engine::Transform* playerTransform = nullptr;  // the followed object; none: no follow
    const game::GameManager* gameController = nullptr;  // the follow runs only while its game is played
    engine::Vec3 velocity{};          // the follow's velocity, carried from frame to frame
    engine::Vec3 originalDistance{};  // own position minus the followed object's, at start

    // "Camera Follow Smooth-Time"
    float smoothTime = 0.1f;

    // "Shaking Effect"
    float shakeDuration = 0.1f;   // budget at the start of a shake
    float shakeAmount = 0.2f;     // largest distance of a shake offset
    float decreaseFactor = 0.3f;  // budget used up per second
    engine::Vec3 originalPos{};   // where the running shake returns to, within the parent

    engine::BlurEffect* blurComp = nullptr;  // the blur on the same camera
    float currentShakeDuration = 0;          // budget left

    void EnableBlur();
    void DisableBlur();
    bool BlurEnabled() const;
    void FixPosition();
    void ShakeCamera();

    // Where the shake's random offsets come from: a stream of its own, so that a shake never
    // changes the course a seed gives.
    engine::RandomStream shakeRandom{engine::Random::LastSeed() ^ 0x5eedc0ffeeULL};

protected:
    void Start() override;
    void Update() override;

private:
    engine::Coroutine Shake();
};

}  // namespace camera
