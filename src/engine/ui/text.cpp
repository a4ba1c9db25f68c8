/*
 * Draws one line of text at a whole pixel size, choosing that size first and then reusing the
 * glyph layout while it still holds. SetText bumps a version, which the fitted size and the look
 * key compare instead of the string. Draw resolves the font, lays the line out again if needed,
 * then places the glyphs in the rectangle and sends them to the renderer. Texts sharing a row
 * measure each other's lines to find how far they may grow.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/text/font_library.h"
#include "engine/text/local_format.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

// Setting a string of up to 32 bytes then needs no allocation.
Text::Text() { text_.reserve(32); }

void Text::SetText(std::string_view text) {
    // An equal string leaves the versions alone, so the layout and the fitted size are kept.
    if (text == text_) return;
    text_.assign(text);
    changed_ = true;
    ++version_;
    ++changes_;
}

void Text::SetNumber(int value) {
    char buffer[40];
    SetText(std::string_view(buffer, FormatNumberInto(value, buffer)));
}

void Text::Resolve(float pixelSize) {
    if (pixelSize == pixelSize_ && fontFace == fontFaceResolved_) return;  // asked before, found or not
    pixelSize_ = pixelSize;
    fontFaceResolved_ = fontFace;
    font_ = FontLibrary::Get(fontFace, pixelSize);
}

// The size at 100% is the floor and the size at the player's scale the ceiling. For a fontSize of
// 32, unit 1 and scale 1.5 these are 32 and 48. If the line at 48 is 1.25 times too wide, the
// guess is floor(48 / 1.25) = 38, and the loop steps down from there until the line fits or 32 is
// reached.
float Text::DrawnPixelSize(const Placement& placement) const {
    const float base = std::round(fontSize * placement.unit);
    float size = std::round(fontSize * placement.unit * scale_);
    if (size <= base || text_.empty()) return size;
    // The line fits when it is no wider than its room and no taller than its rectangle.
    const float roomWidth = std::max(RoomFor(placement), 1.0f), roomHeight = std::max(placement.rect.h, 1.0f);
    // A result above 1 means too large. A missing font counts as fitting, which ends the search at
    // the size asked for.
    auto overflow = [&](float pixelSize) {
        const Font* font = FontLibrary::Get(fontFace, pixelSize);
        if (!font) return 1.0f;
        return std::max(font->MeasureWidth(text_) / roomWidth, font->LineHeight() / roomHeight);
    };
    const float first = overflow(size);
    // The small margin keeps float rounding from shrinking a line that exactly fills its room.
    if (first <= 1.001f) return size;
    // Text grows with its size, nearly in proportion: a first guess, then down a pixel at a time.
    size = std::max(base, std::min(size - 1, std::floor(size / first)));
    while (size > base && overflow(size) > 1.001f) --size;
    return size;
}

namespace {

// Where another text's line lies across the view: its left edge and its width, drawn at its
// own size or at its size at 100%.
bool LineOf(const Text& other, bool atBase, float& left, float& width) {
    // An empty or hidden neighbour takes no room.
    const auto* rect = other.gameObject()->GetComponent<UIRect>();
    if (other.GetText().empty() || !rect || !other.gameObject()->ActiveInHierarchy()) return false;
    const Placement placement = rect->ComputePlacement();
    // Measuring at the base size also ends the recursion: a caption asks for its value's drawn
    // size, and the value in turn measures the caption only at 100%. Two texts that each name the
    // other in giveWayTo would have no such end.
    const float size = atBase ? std::round(other.fontSize * placement.unit) : other.DrawnPixelSize(placement);
    const Font* font = FontLibrary::Get(other.fontFace, size);
    if (!font) return false;
    width = font->MeasureWidth(other.GetText());
    left = placement.rect.x;
    if (other.alignment == Font::Align::Center) left += (placement.rect.w - width) * 0.5f;
    else if (other.alignment == Font::Align::Right) left = placement.rect.Right() - width;
    return true;
}

}  // namespace

// A left-aligned text at x 0 and 400 wide, beside a line that starts at 300, gets 300 - 6 = 294 at
// unit 1. The result can be negative when the lines overlap; DrawnPixelSize raises it to at least
// 1 before dividing. A centred text ignores its neighbours.
float Text::RoomFor(const Placement& placement) const {
    const Rect& own = placement.rect;
    float room = own.w;
    if (alignment == Font::Align::Center) return room;
    const float gap = 6 * placement.unit;
    for (const Text* other : {giveWayTo, keepsRoomFor}) {
        float left = 0, width = 0;
        if (!other || !LineOf(*other, other == keepsRoomFor, left, width)) continue;
        if (alignment == Font::Align::Left) room = std::min(room, left - gap - own.x);
        else room = std::min(room, own.Right() - (left + width + gap));
    }
    return room;
}

bool Text::AddLook(LookKey& key, const Placement& /*placement*/) const {
    // What its drawn size and place follow from (see FittedPixelSize), besides its placement.
    key.Add(this);
    // Versions count per text, so two texts can share a number; the pointer added above tells them
    // apart.
    key.Add(static_cast<int>(version_));
    key.Add(color);
    key.Add(fontSize);
    key.Add(scale_);
    // A new string in a neighbour can change this text's room, and with it the drawn size.
    key.Add(static_cast<int>(giveWayTo ? giveWayTo->version_ : 0));
    key.Add(static_cast<int>(keepsRoomFor ? keepsRoomFor->version_ : 0));
    key.Add(static_cast<int>(std::hash<std::string>{}(fontFace)));
    key.Add(static_cast<int>(alignment));
    key.Add(static_cast<int>(verticalAlignment));
    return true;
}

float Text::FittedPixelSize(const Placement& placement) {
    const float scaled = std::round(fontSize * placement.unit * scale_);
    const std::uint64_t beside = giveWayTo ? giveWayTo->version_ : 0, kept = keepsRoomFor ? keepsRoomFor->version_ : 0;
    // A fresh key holds the largest possible version, which cannot match a new text's 0, so the
    // first call measures.
    if (fitKey_.version == version_ && fitKey_.pixelSize == scaled && fitKey_.width == placement.rect.w &&
        fitKey_.besideVersion == beside && fitKey_.roomVersion == kept && fitKey_.face == fontFace)
        return fitted_;  // compared in place: a steady text allocates nothing
    fitted_ = DrawnPixelSize(placement);
    fitKey_ = {version_, scaled, placement.rect.w, beside, kept, fontFace};
    return fitted_;
}

void Text::Draw(DrawContext& ctx, const Placement& placement, const Paint& paint) {
    // At scale 1 the fitted size is the base size anyway, so the measuring is skipped.
    const float pixelSize = scale_ == 1 ? std::round(fontSize * placement.unit) : FittedPixelSize(placement);
    if (pixelSize < 1 || text_.empty()) return;
    Resolve(pixelSize);
    if (!font_) return;

    // A change of face or pixel size shows up here as another font pointer.
    if (changed_ || font_ != laidOutWith_ || font_->Generation() != laidOutGeneration_) {
        glyphs_.clear();
        width_ = font_->LayOut(text_, glyphs_);
        // Two triangles per glyph quad; the index list only ever grows.
        for (size_t q = indices_.size() / 6; q < glyphs_.size() / 4; ++q) {
            // Each glyph has four vertices, so glyph 1 starts at vertex 4 and gets the indices 4,
            // 5, 6, 6, 5, 7.
            const int base = static_cast<int>(q * 4);
            for (int corner : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + corner);
        }
        placed_.resize(glyphs_.size());
        laidOutWith_ = font_;
        laidOutGeneration_ = font_->Generation();
        changed_ = false;
        ++layoutCount_;
    }
    SDL_Texture* atlas = font_->TextureFor(ctx.renderer);
    if (glyphs_.empty() || !atlas) return;

    const Rect& r = placement.rect;
    const float lineHeight = font_->Ascent() - font_->Descent();
    float left = r.x;
    if (alignment == Font::Align::Center) left = r.x + (r.w - width_) * 0.5f;
    else if (alignment == Font::Align::Right) left = r.Right() - width_;
    // Centres the line: in a rectangle at y 100 and 60 high, a 40-pixel line has its top at 150,
    // leaving 10 pixels above and below.
    float top = r.y + (r.h + lineHeight) * 0.5f;  // y up
    if (verticalAlignment == VerticalAlign::Top) top = r.Top();
    else if (verticalAlignment == VerticalAlign::Bottom) top = r.y + lineHeight;

    const SDL_Color c = paint.Apply(color);
    if (c.a == 0) return;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    const bool texelPerPixel = placement.toScreen.IsTranslation();
    SDL_FPoint origin{};
    if (texelPerPixel) {
        // Whole-pixel origin: glyphs land on the texels they were baked for.
        origin = placement.ToPixel({left, top});
        origin.x = std::round(origin.x);
        origin.y = std::round(origin.y);
        // On this path the placed copy serves only the bounds check below; the drawing takes the
        // unplaced glyphs and the origin.
        for (size_t i = 0; i < glyphs_.size(); ++i) {
            placed_[i] = glyphs_[i];
            placed_[i].position.x += origin.x;
            placed_[i].position.y += origin.y;
            placed_[i].color = c;
        }
    } else {
        for (size_t i = 0; i < glyphs_.size(); ++i) {
            placed_[i] = glyphs_[i];
            // Glyph positions run y down and the local space y up, hence the subtraction.
            placed_[i].position = placement.ToPixel({left + glyphs_[i].position.x, top - glyphs_[i].position.y});
            placed_[i].color = c;
        }
    }
    // The bounds come from the placed vertices, so they hold for turned or scaled text too.
    for (const SDL_Vertex& v : placed_) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // Text slid off the view is skipped: the software rasteriser dislikes far-away vertices.
    if (maxX < 0 || maxY < 0 || minX > static_cast<float>(ctx.width) || minY > static_cast<float>(ctx.height)) return;

    ctx.Flush();  // shapes queued so far go below the text
    if (texelPerPixel) {
        DrawGlyphQuads(ctx.renderer, atlas, glyphs_, origin.x, origin.y, c);
        return;
    }
    // The index count comes from the current glyphs, since the list may be longer: after a text of
    // 10 glyphs, one of 3 uses 18 of the 60 indices.
    SDL_RenderGeometry(ctx.renderer, atlas, placed_.data(), static_cast<int>(placed_.size()), indices_.data(),
                       static_cast<int>(glyphs_.size() / 4 * 6));
}

}  // namespace engine::ui
