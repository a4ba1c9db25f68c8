#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/system/engine.h"
#include "services/advertisement.h"
#include "services/modal_overlay.h"
#include "services/overlay_paint.h"
#include "services/service_host.h"
#include "support/temp_dir.h"

namespace services_test {

using testing_support::TempDir;

// Counts what the course would see of the pointer and the back key. Made after the service host,
// like every scene object, so it updates after the host has had its say.
class InputProbe : public engine::Component {
public:
    int presses = 0, releases = 0, backs = 0;

protected:
    void Update() override {
        engine::Input& input = engine::Engine::Get().GetInput();
        presses += input.GetMouseButtonDown() ? 1 : 0;
        releases += input.GetMouseButtonUp() ? 1 : 0;
        backs += (input.BackKeyDown() && !input.BackKeyTaken()) ? 1 : 0;
    }
};

// An engine on a temporary data directory with the service host installed first, as main does.
class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        services::Advertisement::SetMode(services::AdsMode::Ready);
        StartEngine();
    }
    void TearDown() override {
        engine_.reset();
        services::Advertisement::SetMode(services::AdsMode::Ready);
    }

    void StartEngine() {
        engine_.reset();
        engine::Engine::Options options;
        options.dataDir = dir_.Path();
        engine_ = std::make_unique<engine::Engine>(options);
        services::ServiceHost::Install();
        probe_ = engine_->CreateObject("Probe")->AddComponent<InputProbe>();
    }

    engine::Engine& E() { return *engine_; }
    void Frames(int count) { engine_->RunFrames(count); }

    // A point of a service screen's layout (y down) as the pointer reports it (y up).
    engine::Vec2 ToPointer(SDL_FPoint p) const { return {p.x, static_cast<float>(engine_->ScreenHeight()) - p.y}; }
    void Press(SDL_FPoint p) {
        engine_->GetInput().PointerDown(ToPointer(p));
        Frames(1);
    }
    void Release(SDL_FPoint p) {
        engine_->GetInput().PointerUp(ToPointer(p));
        Frames(1);
    }
    void Tap(SDL_FPoint p) {
        Press(p);
        Release(p);
    }
    void TapRect(const SDL_FRect& r) { Tap(services::Center(r)); }
    void Back() {
        engine_->GetInput().BackKey();
        Frames(1);
    }
    float W() const { return static_cast<float>(engine_->ScreenWidth()); }
    float H() const { return static_cast<float>(engine_->ScreenHeight()); }

    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
    InputProbe* probe_ = nullptr;
};

}  // namespace services_test
