#pragma once
#include <array>

#include "engine/font.h"
#include "engine/render.h"

namespace ui {

// The screens drawn over the course: the title and best score on the start screen, the score,
// strokes left and wind during play, and the result when the game is over.
class Hud : public engine::OverlayRenderer {
public:
    void DrawOverlay(engine::DrawContext& ctx) override;

private:
    void Text(engine::DrawContext& ctx, int slot, const engine::Font* font, const char* text, float x, float y,
              SDL_Color color, engine::Font::Align align);
    void DrawPlaying(engine::DrawContext& ctx);
    void DrawStart(engine::DrawContext& ctx);
    void DrawGameOver(engine::DrawContext& ctx);
    std::array<engine::TextLayout, 12> texts_;
    char buffer_[64] = {};
};

}  // namespace ui
