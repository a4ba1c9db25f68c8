#pragma once
#include <array>

#include "engine/render/render.h"

namespace environment {

// A burst of confetti from the cup when a hole is sunk. Its directions are fixed rather than
// drawn at random, so a celebration never changes the course that follows.
class CupBurst : public engine::Renderer2D {
public:
    float seconds = 0.9f;
    float speed = 7;
    float size = 0.16f;
    std::array<engine::Color, 3> colors{engine::Color::Rgb(255, 214, 64), engine::Color::Rgb(255, 255, 255),
                                        engine::Color::Rgb(255, 120, 60)};

    void Play(engine::Vec3 at);
    bool Playing() const;
    void Draw(engine::DrawContext& ctx) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int kPieces = 24;
    engine::Vec3 origin_{};
    double startedAt_ = -1e9;
};

}  // namespace environment
