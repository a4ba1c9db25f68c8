#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// One line of text in its rectangle, drawn with a font baked at the real pixel size, so it is
// as crisp in a large window as in a small one. The layout is kept until the string, the face
// or the pixel size changes: game code may set the same text every frame at no cost, and an
// unchanged text draws without allocating.
class Text : public Graphic {
public:
    enum class VerticalAlign { Top, Middle, Bottom };

    Text();

    std::string fontFace = "DejaVuSans-Bold";  // family and style of an installed face
    float fontSize = 32;                         // reference pixels
    // A text in the same row this one keeps clear of as it grows with the player's size (a
    // caption beside its value, whose rectangles overlap): a left-aligned text ends short of
    // the other's line, a right-aligned one starts past it.
    const Text* giveWayTo = nullptr;
    // The other side of such a row: this text grows only as far as leaves giveWayTo's text room
    // for its line at 100%.
    const Text* keepsRoomFor = nullptr;
    Font::Align alignment = Font::Align::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;

    // The size the player chose for every text, a factor of the size each screen was laid out
    // for (1, 1.25 or 1.5); it takes effect at the next draw.
    static void SetScale(float scale) { scale_ = scale; }
    static float Scale() { return scale_; }
    // The pixel height the text is drawn at: its size at the player's scale, made smaller where
    // the line would run wider or taller than its rectangle at that size, but never smaller than
    // at 100%.
    float DrawnPixelSize(const Placement& placement) const;

    void SetText(std::string_view text);
    // How many times any text has been set to a new string: the screens' look may have changed.
    static uint64_t Changes() { return changes_; }
    void SetNumber(int value);  // in decimal, grouped the language's way; no allocation
    const std::string& GetText() const { return text_; }

    // How many times the line was laid out; a steady text stays put.
    int LayoutCount() const { return layoutCount_; }
    // Width of the last layout in view pixels (0 before the first draw or without a font).
    float Width() const { return width_; }
    // The font the text was last drawn with; nullptr when the face is not installed.
    const Font* CurrentFont() const { return font_; }

    void Draw(DrawContext& ctx, const Placement& placement, const Paint& paint) override;
    bool AddLook(LookKey& key, const Placement& placement) const override;

private:
    static inline uint64_t changes_ = 0;
    static inline float scale_ = 1;
    void Resolve(float pixelSize);
    // How wide this text may be drawn: its rectangle, less what giveWayTo's line takes of it or
    // keepsRoomFor's line needs.
    float RoomFor(const Placement& placement) const;
    // DrawnPixelSize, worked out again only when the text, its size or its room changed.
    float FittedPixelSize(const Placement& placement);

    std::string text_;
    bool changed_ = true;
    std::uint64_t version_ = 0;  // counts the text's strings
    struct FitKey {
        std::uint64_t version = ~std::uint64_t{0};
        float pixelSize = 0, width = 0;
        std::uint64_t besideVersion = 0, roomVersion = 0;
        std::string face;
    } fitKey_;
    float fitted_ = 0;
    const Font* font_ = nullptr;
    std::string fontFaceResolved_;
    float pixelSize_ = 0;
    const Font* laidOutWith_ = nullptr;
    std::uint64_t laidOutGeneration_ = 0;
    float width_ = 0;
    int layoutCount_ = 0;
    std::vector<SDL_Vertex> glyphs_;  // laid out with the top-left corner at (0, 0), y down
    std::vector<int> indices_;
    std::vector<SDL_Vertex> placed_;
};

}  // namespace engine::ui
