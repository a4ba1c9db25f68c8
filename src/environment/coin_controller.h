#pragma once
#include "engine/core/object.h"

namespace environment {

// One coin to pick up. While it waits it bobs half a unit up and down once a second and spins
// 2 degrees a frame about its vertical axis; GoUp() collects it: the bobbing stops and the coin
// flies 10 units up in half a second, then is hidden, its collider switched back on, and parked
// at the origin under the wallet's object, which outlives the scene.
class CoinController : public engine::Component {
public:
    bool stop = false;  // collected: no more bobbing

    static constexpr float kBobHeight = 0.5f;
    static constexpr float kFlightHeight = 10;
    static constexpr float kSpinDegreesPerFrame = 2;

    void GoUp();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Coroutine Bounce();
    engine::Coroutine Rotate();
    engine::Coroutine Up();
    void SetHeight(float y);
    float fromY_ = 0, toY_ = 0;  // the heights the running bob or flight goes between
};

}  // namespace environment
