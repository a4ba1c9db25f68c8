/*
 * Draws the start screen, the figures of play or the game-over panel, chosen by the game's state
 * each time DrawOverlay is called. Positions and sizes are mostly written for a view 960 high and
 * multiplied by Scale. Each line of text has its own slot in texts_: 0 to 3 in play, 4 to 8 at the
 * start, 9 to 11 at the end. buffer_ is shared, so a formatted line must go through Text before
 * the next one is formatted.
 */
#include "ui/hud.h"

#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/font_library.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "progression/score_manager.h"
#include "ui/overlay_draw.h"

namespace ui {

using engine::Font;
using engine::FontLibrary;

namespace {
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kInk{34, 52, 60, 255};
constexpr SDL_Color kPanel{255, 255, 255, 215};
constexpr SDL_Color kShade{20, 30, 40, 110};
constexpr SDL_Color kAccent{255, 176, 59, 255};
constexpr SDL_Color kBallOn{255, 255, 255, 255};
// The white of kBallOn at a low alpha, so a stroke already used stays visible as a faint ball.
constexpr SDL_Color kBallOff{255, 255, 255, 70};

// Goes by height alone: a view 1920 high gives 2 whatever its width, which is why the drawing code
// places things from the centre or from an edge.
float Scale(const engine::DrawContext& ctx) { return static_cast<float>(ctx.height) / 960.0f; }
}  // namespace

void Hud::Text(engine::DrawContext& ctx, int slot, const Font* font, const char* text, float x, float y,
               SDL_Color color, Font::Align align) {
    if (!font) return;
    ctx.Flush();  // shapes queued so far go below the text
    texts_[slot].Set(font, text);
    texts_[slot].Draw(ctx.renderer, x, y, color, align);
}

void Hud::DrawOverlay(engine::DrawContext& ctx) {
    auto* gm = game::GameManager::Instance();
    if (!gm) return;
    switch (gm->GetGameState()) {
        case game::GameState::Prepare:
            DrawStart(ctx);
            break;
        case game::GameState::GameOver:
            // Drawn first so that the panel lies over the figures of play. Both use texts_ in the
            // same frame, so their slots must not overlap.
            DrawPlaying(ctx);
            DrawGameOver(ctx);
            break;
        default:
            DrawPlaying(ctx);
            break;
    }
}

// Reads the game manager without a check and relies on DrawOverlay having found one.
void Hud::DrawPlaying(engine::DrawContext& ctx) {
    float s = Scale(ctx);
    float w = static_cast<float>(ctx.width);
    auto* score = progression::ScoreManager::Instance();
    auto* gm = game::GameManager::Instance();
    const Font* big = FontLibrary::Get("DejaVuSans-Bold", std::round(64 * s));
    // Sizes are rounded to whole numbers: at a height of 1000, 22 becomes 22.9 and the font is
    // asked for at 23.
    const Font* small = FontLibrary::Get("DejaVuSans-Bold", std::round(22 * s));

    std::snprintf(buffer_, sizeof buffer_, "%d", score ? score->Score() : 0);
    Text(ctx, 0, big, buffer_, w * 0.5f, 28 * s, kWhite, Font::Align::Center);
    std::snprintf(buffer_, sizeof buffer_, "BEST %d", score ? score->HighScore() : 0);
    Text(ctx, 1, small, buffer_, w * 0.5f, 104 * s, kWhite, Font::Align::Center);

    // Strokes left as little balls, top left.
    int strokes = gm->playerController ? gm->playerController->hitcount : 0;
    FillRoundedRect(ctx, {14 * s, 16 * s, 150 * s, 44 * s}, 22 * s, kShade);
    // Five places, the first ones solid: 3 strokes give three solid balls and two faint ones.
    // Anything above five is written beside the pill, so 7 strokes show five solid balls and "+2".
    for (int i = 0; i < 5; ++i)
        FillCircle(ctx, {40 * s + i * 24 * s, 38 * s}, 8 * s, i < strokes ? kBallOn : kBallOff);
    if (strokes > 5) {
        std::snprintf(buffer_, sizeof buffer_, "+%d", strokes - 5);
        Text(ctx, 2, small, buffer_, 170 * s, 25 * s, kWhite, Font::Align::Left);
    } else {
        Text(ctx, 2, small, "", 0, 0, kWhite, Font::Align::Left);
    }

    // Wind, top right: which way and how hard.
    float wind = gm->windForce;
    FillRoundedRect(ctx, {w - 164 * s, 16 * s, 150 * s, 44 * s}, 22 * s, kShade);
    // Only a wind of exactly zero reads CALM. Otherwise the sign picks the symbol and the number
    // is printed without it, so -2.5 shows as 2.5.
    if (wind == 0)
        std::snprintf(buffer_, sizeof buffer_, "CALM");
    else
        std::snprintf(buffer_, sizeof buffer_, "%s %.1f", wind > 0 ? "\xE2\x86\x90" : "\xE2\x86\x92", std::fabs(wind));
    // 89 is the middle of the pill: its left edge is 164 from the right side of the view and half
    // its width is 75.
    Text(ctx, 3, small, buffer_, w - 89 * s, 25 * s, kWhite, Font::Align::Center);
}

void Hud::DrawStart(engine::DrawContext& ctx) {
    float s = Scale(ctx);
    float w = static_cast<float>(ctx.width), h = static_cast<float>(ctx.height);
    auto* score = progression::ScoreManager::Instance();
    const Font* title = FontLibrary::Get("DejaVuSans-Bold", std::round(58 * s));
    const Font* mid = FontLibrary::Get("DejaVuSans-Bold", std::round(30 * s));
    const Font* small = FontLibrary::Get("DejaVuSans-Bold", std::round(22 * s));
    Text(ctx, 4, title, "ENDLESS", w * 0.5f, h * 0.16f, kWhite, Font::Align::Center);
    Text(ctx, 5, title, "FAIRWAY", w * 0.5f, h * 0.16f + 64 * s, kAccent, Font::Align::Center);
    std::snprintf(buffer_, sizeof buffer_, "BEST %d", score ? score->HighScore() : 0);
    Text(ctx, 6, small, buffer_, w * 0.5f, h * 0.16f + 150 * s, kWhite, Font::Align::Center);
    // Pulsing prompt.
    float pulse = 0.75f + 0.25f * std::sin(static_cast<float>(engine::Time::time) * 4.0f);
    SDL_FRect pill{w * 0.5f - 170 * s, h * 0.56f, 340 * s, 76 * s};
    // pulse runs between 0.5 and 1, so the alpha stays between 115 and 230 and fits its byte. One
    // full swing takes about 1.6 seconds.
    FillRoundedRect(ctx, pill, 38 * s, {255, 255, 255, static_cast<Uint8>(230 * pulse)});
    Text(ctx, 7, mid, "TAP TO PLAY", w * 0.5f, pill.y + 20 * s, kInk, Font::Align::Center);
    Text(ctx, 8, small, "drag back, release to shoot", w * 0.5f, pill.y + 100 * s, kWhite, Font::Align::Center);
}

void Hud::DrawGameOver(engine::DrawContext& ctx) {
    float s = Scale(ctx);
    float w = static_cast<float>(ctx.width), h = static_cast<float>(ctx.height);
    auto* score = progression::ScoreManager::Instance();
    const Font* mid = FontLibrary::Get("DejaVuSans-Bold", std::round(40 * s));
    const Font* small = FontLibrary::Get("DejaVuSans-Bold", std::round(24 * s));
    SDL_FRect panel{w * 0.5f - 200 * s, h * 0.33f, 400 * s, 250 * s};
    FillRoundedRect(ctx, panel, 28 * s, kPanel);
    Text(ctx, 9, mid, "GAME OVER", w * 0.5f, panel.y + 30 * s, kInk, Font::Align::Center);
    bool best = score && score->HasNewHighScore();
    // Both formats take exactly one whole number, so the same argument serves either. Without a
    // score keeper best is false and the line reads "SCORE: 0".
    std::snprintf(buffer_, sizeof buffer_, best ? "NEW BEST: %d" : "SCORE: %d", score ? score->Score() : 0);
    Text(ctx, 10, small, buffer_, w * 0.5f, panel.y + 100 * s, best ? SDL_Color{226, 120, 20, 255} : kInk, Font::Align::Center);
    Text(ctx, 11, small, "tap to play again", w * 0.5f, panel.y + 170 * s, kInk, Font::Align::Center);
}

}  // namespace ui
