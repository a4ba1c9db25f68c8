/*
 * Builds shapes from coloured triangles queued on the draw context, and lays text over them.
 * Curved shapes choose their segment count from radius and angle, then walk the outline as a fan
 * or a strip; the padlock is put together from simpler shapes. Shapes stack in call order, so a
 * background must be filled before what sits on it. Text goes straight to the renderer instead of
 * the queue, which is why TextPainter flushes first. Its slots are the one state kept between
 * calls.
 */
#include "services/overlay_paint.h"

#include <algorithm>
#include <cmath>

#include "engine/text/font_library.h"
#include "services/overlay_theme.h"

namespace services {
namespace {

constexpr float kTurn = 6.2831853f;

SDL_Vertex Vertex(float x, float y, SDL_Color color) { return SDL_Vertex{{x, y}, color, {0, 0}}; }

// Number of segments for a curve of this radius: smooth at any size, cheap when small.
int SegmentsFor(float radius, float turns) {
    // A full circle of radius 100 gets 10 * 4 = 40 segments; a quarter turn at radius 16 works out
    // at 4 and is raised to 6. Radii below 1 count as 1, which also keeps a negative out of the
    // square root.
    int n = static_cast<int>(std::ceil(std::sqrt(std::max(radius, 1.0f)) * 4.0f * turns));
    return std::clamp(n, 6, 96);
}

}  // namespace

void FillRect(engine::DrawContext& ctx, SDL_FRect r, SDL_Color color) { FillVerticalGradient(ctx, r, color, color); }

void FillVerticalGradient(engine::DrawContext& ctx, SDL_FRect r, SDL_Color top, SDL_Color bottom) {
    // Corners run clockwise from the top left. Both triangles share the a-c diagonal, and the
    // colours blend between the top and bottom vertices.
    SDL_Vertex a = Vertex(r.x, r.y, top), b = Vertex(r.x + r.w, r.y, top);
    SDL_Vertex c = Vertex(r.x + r.w, r.y + r.h, bottom), d = Vertex(r.x, r.y + r.h, bottom);
    ctx.AddTriangle(a, b, c);
    ctx.AddTriangle(a, c, d);
}

void FillRoundedRect(engine::DrawContext& ctx, SDL_FRect r, float radius, SDL_Color color) {
    // A 100 x 40 rectangle asked for radius 30 gets 20, which turns its short sides into half
    // circles. Width and height must not be negative, or the clamp's upper bound falls below its
    // lower one.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    const int steps = SegmentsFor(radius, 0.25f);
    // Centres of the corner arcs, in the order the quarter turns visit them; the loop below pairs
    // the two by index.
    const SDL_FPoint corners[4] = {{r.x + r.w - radius, r.y + radius},
                                   {r.x + radius, r.y + radius},
                                   {r.x + radius, r.y + r.h - radius},
                                   {r.x + r.w - radius, r.y + r.h - radius}};
    const SDL_Vertex mid = Vertex(r.x + r.w * 0.5f, r.y + r.h * 0.5f, color);
    SDL_Vertex first{}, prev{};
    bool started = false;
    // A fan around the outline: top-right, top-left, bottom-left, bottom-right corner (y down).
    // Where two corners meet in one point (a pill's straight ends) the repeated point is left out:
    // the renderer would draw the empty triangle as a line, which shows through translucent fills.
    auto add = [&](SDL_Vertex v) {
        if (!started) {
            first = prev = v;
            started = true;
            return;
        }
        // Compared with the last point kept, in pixels. At radius 0 each corner's seven equal
        // points shrink to one, leaving a plain rectangle of four triangles.
        if (std::fabs(v.position.x - prev.position.x) < 0.01f && std::fabs(v.position.y - prev.position.y) < 0.01f) return;
        ctx.AddTriangle(mid, prev, v);
        prev = v;
    };
    // The quarter-turn points exactly, so the fan closes on its first point without a sliver.
    constexpr SDL_FPoint kQuarter[5] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= steps; ++s) {
            SDL_FPoint d = s == 0 ? kQuarter[corner] : s == steps ? kQuarter[corner + 1] : SDL_FPoint{};
            if (s > 0 && s < steps) {
                // Corner 1 at step 3 of 6 gives 1.5 quarter turns, or 135 degrees: the middle of
                // the top-left arc. Angles run counter-clockwise here, so the y part is subtracted
                // below.
                float a = (static_cast<float>(corner) + static_cast<float>(s) / static_cast<float>(steps)) * kTurn * 0.25f;
                d = {std::cos(a), std::sin(a)};
            }
            add(Vertex(corners[corner].x + radius * d.x, corners[corner].y - radius * d.y, color));
        }
    }
    add(first);  // the right edge between the last corner and the first
}

void FillCircle(engine::DrawContext& ctx, SDL_FPoint c, float radius, SDL_Color color) {
    const int steps = SegmentsFor(radius, 1.0f);
    const SDL_Vertex mid = Vertex(c.x, c.y, color);
    const SDL_Vertex first = Vertex(c.x + radius, c.y, color);
    SDL_Vertex prev = first;
    for (int i = 1; i <= steps; ++i) {
        float a = kTurn * static_cast<float>(i) / static_cast<float>(steps);
        // The last point is the first one exactly: a rounding sliver would show as a line.
        SDL_Vertex v = i == steps ? first : Vertex(c.x + radius * std::cos(a), c.y + radius * std::sin(a), color);
        ctx.AddTriangle(mid, prev, v);
        prev = v;
    }
}

void FillArc(engine::DrawContext& ctx, SDL_FPoint c, float radius, float thickness, float fromTurn, float toTurn,
             SDL_Color color) {
    if (toTurn <= fromTurn) return;
    // A thickness beyond the radius fills the sector to its centre; a negative inner radius would
    // put points on the opposite side.
    const float inner = std::max(0.0f, radius - thickness);
    // Only the swept part counts: half a turn at radius 25 takes 5 * 4 * 0.5 = 10 segments.
    const int steps = SegmentsFor(radius, toTurn - fromTurn);
    auto point = [&](float turn, float r) {
        float a = (turn - 0.25f) * kTurn;  // zero turns at twelve o'clock, clockwise on a y-down screen
        return Vertex(c.x + r * std::cos(a), c.y + r * std::sin(a), color);
    };
    SDL_Vertex outerPrev = point(fromTurn, radius), innerPrev = point(fromTurn, inner);
    for (int i = 1; i <= steps; ++i) {
        float t = fromTurn + (toTurn - fromTurn) * static_cast<float>(i) / static_cast<float>(steps);
        SDL_Vertex o = point(t, radius), in = point(t, inner);
        // Each step adds one four-sided piece between the two radii, split from the previous outer
        // point to the new inner one.
        ctx.AddTriangle(outerPrev, o, in);
        ctx.AddTriangle(outerPrev, in, innerPrev);
        outerPrev = o;
        innerPrev = in;
    }
}

void FillStar(engine::DrawContext& ctx, SDL_FPoint c, float outerRadius, float innerRadius, SDL_Color color) {
    const SDL_Vertex mid = Vertex(c.x, c.y, color);
    auto tip = [&](int i) {
        float r = (i % 2 == 0) ? outerRadius : innerRadius;
        float a = (static_cast<float>(i) / 10.0f - 0.25f) * kTurn;  // first point straight up
        return Vertex(c.x + r * std::cos(a), c.y + r * std::sin(a), color);
    };
    // Even indices are outer points, odd ones the notches between. tip(10) is even and a whole
    // turn past tip(0), so the last triangle closes the star.
    for (int i = 0; i < 10; ++i) ctx.AddTriangle(mid, tip(i), tip(i + 1));
}

void FillCross(engine::DrawContext& ctx, SDL_FPoint c, float halfSize, float thickness, SDL_Color color) {
    // The offset below has this length on both axes, so the diagonal factor restores the true
    // width: thickness 10 gives about 3.54 each way, which is 5 along the diagonal.
    const float t = thickness * 0.5f * 0.7071068f;  // half the bar width, along the diagonal
    for (float dir : {1.0f, -1.0f}) {
        // A bar from (-h, -h*dir) to (h, h*dir), widened perpendicular to itself.
        SDL_FPoint p0{c.x - halfSize, c.y - halfSize * dir}, p1{c.x + halfSize, c.y + halfSize * dir};
        // At right angles to the bar for either dir: h * t * dir - h * dir * t is zero.
        SDL_FPoint n{t * dir, -t};
        SDL_Vertex a = Vertex(p0.x + n.x, p0.y + n.y, color), b = Vertex(p1.x + n.x, p1.y + n.y, color);
        SDL_Vertex d = Vertex(p0.x - n.x, p0.y - n.y, color), e = Vertex(p1.x - n.x, p1.y - n.y, color);
        ctx.AddTriangle(a, b, e);
        ctx.AddTriangle(a, e, d);
    }
}

void FillPadlock(engine::DrawContext& ctx, SDL_FPoint c, float size, SDL_Color color) {
    const SDL_FRect body{c.x - size * 0.5f, c.y - size * 0.1f, size, size * 0.62f};
    FillRoundedRect(ctx, body, size * 0.12f, color);
    // The shackle: the upper half of a ring standing on the body.
    FillArc(ctx, {c.x, body.y + size * 0.02f}, size * 0.34f, size * 0.12f, -0.25f, 0.25f, color);
    // The legs fill the gap between the ring's ends and the body. They span 0.34 to 0.22 of the
    // size from the centre, the ring's outer and inner radius, and reach slightly into both parts
    // so no seam shows.
    FillRect(ctx, {c.x - size * 0.34f, body.y - size * 0.02f, size * 0.12f, size * 0.06f}, color);
    FillRect(ctx, {c.x + size * 0.22f, body.y - size * 0.02f, size * 0.12f, size * 0.06f}, color);
}

// All four edges count as inside, so a point on the border of two touching rectangles is in both.
bool Contains(const SDL_FRect& r, SDL_FPoint p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }

SDL_FPoint Center(const SDL_FRect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

std::vector<std::string> WrapText(const engine::Font* font, std::string_view text, float maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets an empty text give one empty line, and "a\n" give "a" followed by an empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!font) {
            lines.emplace_back(paragraph);
        } else {
            std::string line;
            size_t pos = 0;
            while (pos <= paragraph.size()) {
                size_t space = paragraph.find(' ', pos);
                std::string_view word = paragraph.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // The width is tested with the new word already added. If "one two" fits but "one
                // two three" does not, the first is stored and "three" starts the next line. An
                // empty line takes its word untested, so an over-long word never leaves a blank
                // line before it.
                if (!line.empty() && font->MeasureWidth(candidate) > maxWidth) {
                    lines.push_back(std::move(line));
                    line = std::string(word);
                } else {
                    line = std::move(candidate);
                }
                if (space == std::string_view::npos) break;
                pos = space + 1;
            }
            lines.push_back(std::move(line));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

void TextPainter::Draw(engine::DrawContext& ctx, size_t slot, const engine::Font* font, std::string_view text, float x,
                       float y, SDL_Color color, engine::Font::Align align) {
    if (!font || !ctx.renderer) return;
    ctx.Flush();  // the shapes queued so far go below the text
    // Slots grow to the highest number used, so numbers should stay small and dense. Give each
    // text its own slot on every frame; two texts sharing one would replace each other's layout.
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    slots_[slot].Set(font, text);
    slots_[slot].Draw(ctx.renderer, x, y, color, align);
}

void TextPainter::DrawCentered(engine::DrawContext& ctx, size_t slot, const engine::Font* font, std::string_view text,
                               const SDL_FRect& rect, SDL_Color color) {
    if (!font) return;
    // Descent is taken as negative: ascent 12 and descent -4 make 16, so in a rectangle 40 high
    // the text starts 12 below the top.
    const float glyphHeight = font->Ascent() - font->Descent();
    Draw(ctx, slot, font, text, rect.x + rect.w * 0.5f, rect.y + (rect.h - glyphHeight) * 0.5f, color,
         engine::Font::Align::Center);
}

const engine::Font* BoldFont(float designSize, float scale) {
    // Whole sizes keep a changing scale from asking for a new font at every fraction. Size 12 at
    // scale 0.5 would be 6 and is raised to the floor of 8.
    return engine::FontLibrary::Get(theme::kBoldFace, std::max(8.0f, std::round(designSize * scale)));
}

const engine::Font* RegularFont(float designSize, float scale) {
    return engine::FontLibrary::Get(theme::kRegularFace, std::max(8.0f, std::round(designSize * scale)));
}

}  // namespace services
