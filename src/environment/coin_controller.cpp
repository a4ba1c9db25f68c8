#include "environment/coin_controller.h"

#include <algorithm>

#include "engine/core/world_shift.h"
#include "engine/time/time.h"
#include "environment/coin_collider.h"
#include "progression/coin_manager.h"

namespace environment {

using engine::Time;

// A coin in sight moves back with the world, and so do the heights its bob and flight run between.
void CoinController::OnEnable() {
    engine::WorldShift::Shifted.Subscribe(this, [this](engine::Vec3 offset) {
        transform().SetPosition(transform().Position() - offset);
        fromY_ -= offset.y;
        toY_ -= offset.y;
    });
}

void CoinController::OnDisable() { engine::WorldShift::Shifted.Unsubscribe(this); }

void CoinController::Start() {
    StartCoroutine(Bounce());
    StartCoroutine(Rotate());
}

void CoinController::GoUp() {
    stop = true;
    StartCoroutine(Up());
}

void CoinController::SetHeight(float y) {
    engine::Vec3 p = transform().Position();
    transform().SetPosition({p.x, y, p.z});
}

// Each half ends exactly at its end height (the fraction is clamped), so the coin never drifts.
engine::Coroutine CoinController::Bounce() {
    for (;;) {
        float bounceTime = 1;
        fromY_ = transform().Position().y;
        toY_ = fromY_ + kBobHeight;
        float half = bounceTime * 0.5f;
        for (float t = 0; t < half;) {
            if (stop) co_return;
            t += Time::deltaTime;
            SetHeight(engine::Lerp(fromY_, toY_, std::clamp(t / half, 0.0f, 1.0f)));
            co_await engine::NextFrame{};
        }
        for (float r = 0; r < half;) {
            if (stop) co_return;
            r += Time::deltaTime;
            SetHeight(engine::Lerp(toY_, fromY_, std::clamp(r / half, 0.0f, 1.0f)));
            co_await engine::NextFrame{};
        }
    }
}

// Per frame, not per second: the spin is the same number of degrees in every frame.
engine::Coroutine CoinController::Rotate() {
    for (;;) {
        transform().localYaw += kSpinDegreesPerFrame;
        if (transform().localYaw >= 360) transform().localYaw -= 360;
        co_await engine::NextFrame{};
    }
}

engine::Coroutine CoinController::Up() {
    float time = 1;
    fromY_ = transform().Position().y;
    toY_ = fromY_ + kFlightHeight;
    float half = time * 0.5f;
    for (float t = 0; t < half;) {
        t += Time::deltaTime;
        SetHeight(engine::Lerp(fromY_, toY_, std::clamp(t / half, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    // Hiding ends the spin; then back on, at the origin, under the wallet.
    gameObject()->SetActive(false);
    if (auto* collider = gameObject()->GetComponent<CoinCollider>()) collider->SetEnabled(true);
    transform().SetPosition({0, 0, 0});
    if (auto* wallet = progression::CoinManager::Instance()) {
        transform().SetParent(&wallet->transform());
        transform().SetPosition({0, 0, 0});
    }
}

}  // namespace environment
