#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.h"
#include "engine/render/render.h"

namespace services {

// Pixel-space shapes (y down) for the service screens, queued on the frame's draw context.
void FillRect(engine::DrawContext& ctx, SDL_FRect rect, SDL_Color color);
void FillVerticalGradient(engine::DrawContext& ctx, SDL_FRect rect, SDL_Color top, SDL_Color bottom);
void FillRoundedRect(engine::DrawContext& ctx, SDL_FRect rect, float radius, SDL_Color color);
void FillCircle(engine::DrawContext& ctx, SDL_FPoint center, float radius, SDL_Color color);
// A ring from `fromTurn` to `toTurn` (turns clockwise from twelve o'clock), for countdowns.
void FillArc(engine::DrawContext& ctx, SDL_FPoint center, float radius, float thickness, float fromTurn, float toTurn,
             SDL_Color color);
void FillStar(engine::DrawContext& ctx, SDL_FPoint center, float outerRadius, float innerRadius, SDL_Color color);
// An "x" made of two bars, for close buttons.
void FillCross(engine::DrawContext& ctx, SDL_FPoint center, float halfSize, float thickness, SDL_Color color);
// A small padlock, for locked achievements.
void FillPadlock(engine::DrawContext& ctx, SDL_FPoint center, float size, SDL_Color color);

bool Contains(const SDL_FRect& rect, SDL_FPoint point);
SDL_FPoint Center(const SDL_FRect& rect);

// Splits text into lines no wider than maxWidth, breaking at spaces (a single over-long word
// keeps its own line). Without a font every paragraph is one line.
std::vector<std::string> WrapText(const engine::Font* font, std::string_view text, float maxWidth);

// Text drawn over the shapes queued so far. Each slot keeps its layout, so text that does not
// change is not laid out again from frame to frame.
class TextPainter {
public:
    void Draw(engine::DrawContext& ctx, size_t slot, const engine::Font* font, std::string_view text, float x, float y,
              SDL_Color color, engine::Font::Align align = engine::Font::Align::Left);
    // Centred in the rectangle both ways, as on a button.
    void DrawCentered(engine::DrawContext& ctx, size_t slot, const engine::Font* font, std::string_view text,
                      const SDL_FRect& rect, SDL_Color color);

private:
    std::vector<engine::TextLayout> slots_;
};

// Shorthand for the two faces at a size designed for the 540 x 960 view; nullptr without fonts.
const engine::Font* BoldFont(float designSize, float scale);
const engine::Font* RegularFont(float designSize, float scale);

}  // namespace services
