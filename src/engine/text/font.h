#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FT_FaceRec_;

namespace engine {

// One font file read and parsed by FreeType once; every size of the face is baked from it, and
// the baked fonts keep it for their kerning. Open refuses a file FreeType cannot parse or whose
// face lacks any printable ASCII character; Font::Load then refuses one whose ASCII glyphs do
// not render. A damaged font is turned away there rather than drawn.
class Typeface {
public:
    // nullptr when the file cannot be used; why is then in whyNot (when given).
    static std::shared_ptr<Typeface> Open(const std::string& path, int faceIndex = 0,
                                          std::string* whyNot = nullptr);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    const std::string& Path() const { return path_; }
    int FaceIndex() const { return faceIndex_; }

private:
    friend class Font;
    struct Library;
    Typeface() = default;

    std::shared_ptr<Library> library_;   // outlives the face: FT_Done_Face needs it
    std::vector<unsigned char> data_;    // the file; the face reads from it
    FT_FaceRec_* face_ = nullptr;
    std::string path_;
    int faceIndex_ = 0;
};

// A font baked once into a glyph atlas at the pixel height it is drawn at: FreeType renders each
// glyph at one texel per pixel, kept as 8-bit coverage. Text is UTF-8; characters the atlas
// lacks are drawn as '?'. The atlas texture is made lazily for each renderer the font draws
// with, so release it (ReleaseTexture, or destroy the Font) before destroying that renderer:
// SDL frees a renderer's textures along with it.
class Font {
public:
    enum class Align { Left, Center, Right };
    // Sizes above this are refused: their glyphs would not fit in one atlas texture.
    static constexpr float kMaxPixelHeight = 400.0f;

    Font() = default;
    ~Font();
    Font(Font&& other) noexcept;
    Font& operator=(Font&& other) noexcept;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Bakes printable ASCII plus Latin-1 and the few symbols the game's UI uses (arrows for
    // the wind, stars for ratings, ×, •, …) when the font has them. On failure (a file that
    // cannot be used, an ASCII glyph that does not render) the font is left unloaded and false
    // is returned, with the reason in whyNot when given.
    bool Load(const std::string& path, float pixelHeight, std::string* whyNot = nullptr);
    bool Load(std::shared_ptr<Typeface> typeface, float pixelHeight, std::string* whyNot = nullptr);
    bool Loaded() const { return !glyphs_.empty(); }
    // The file the glyphs come from; "" when unloaded.
    const std::string& Path() const;

    float PixelHeight() const { return pixelHeight_; }
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }   // negative: below the baseline
    float LineHeight() const { return lineHeight_; }
    float MeasureWidth(std::string_view text) const;

    // Draws a single line with its top edge at y; x is the left edge, centre or right edge
    // depending on align. Colour (alpha included) modulates the white glyphs.
    void Draw(SDL_Renderer* r, std::string_view text, float x, float y, SDL_Color color,
              Align align = Align::Left) const;

    // Appends one quad (4 vertices, white: top-left, top-right, bottom-left, bottom-right) per
    // visible glyph, on whole pixels as if the text's top-left corner were at (0, 0). Returns
    // the advance width of the text.
    float LayOut(std::string_view text, std::vector<SDL_Vertex>& vertices) const;

    // The atlas texture for r, created on first use; nullptr if unloaded or creation failed.
    SDL_Texture* TextureFor(SDL_Renderer* r) const;
    void ReleaseTexture(SDL_Renderer* r);
    void ReleaseTextures();

    // Changes on every Load, so cached layouts can tell that the glyphs they hold are stale.
    std::uint64_t Generation() const { return generation_; }

    int AtlasWidth() const { return atlasWidth_; }
    int AtlasHeight() const { return atlasHeight_; }

private:
    struct Glyph {
        std::uint32_t codepoint = 0;
        unsigned fontGlyphIndex = 0;     // for kerning lookups
        // Whole-pixel quad relative to the pen on the baseline: the bitmap lands on pixels
        // exactly as it was rendered.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };
    struct RendererTexture {
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
    };

    void Reset();
    const Glyph* FindGlyph(std::uint32_t codepoint) const;
    float Kerning(const Glyph& left, const Glyph& right) const;

    std::shared_ptr<Typeface> typeface_;
    float scale_ = 0;                       // pixels per font unit
    float pixelHeight_ = 0;
    float ascent_ = 0;
    float descent_ = 0;
    float lineHeight_ = 0;
    bool hasKerning_ = false;

    std::vector<Glyph> glyphs_;
    std::int16_t latin1Slots_[256] = {};    // glyph index + 1 for codepoints below 256; 0 = none
    std::vector<Glyph> otherGlyphsSorted_;  // glyphs above U+00FF, sorted by codepoint
    int fallbackSlot_ = -1;

    std::vector<unsigned char> coverage_;   // the atlas, a byte a texel, kept to upload per renderer
    int atlasWidth_ = 0;
    int atlasHeight_ = 0;
    std::uint64_t generation_ = 0;

    mutable std::vector<RendererTexture> textures_;
    // Reused by Draw so drawing each frame settles into no allocation.
    mutable std::vector<SDL_Vertex> scratchVertices_;
};

// Draws quads from Font::LayOut with the text's top-left corner at (left, top), snapped to
// whole pixels, one atlas texel to a pixel, tinted by color.
void DrawGlyphQuads(SDL_Renderer* r, SDL_Texture* atlas, const std::vector<SDL_Vertex>& laidOut, float left, float top,
                    SDL_Color color);

// A line of text whose layout is kept until its string or font changes, so drawing unchanged
// text every frame allocates nothing and lays nothing out again. Position, colour and
// alignment are applied at draw time and never cause a relayout.
class TextLayout {
public:
    void Set(const Font* font, std::string_view text);
    void Draw(SDL_Renderer* r, float x, float y, SDL_Color color,
              Font::Align align = Font::Align::Left) const;

    float Width() const { return width_; }
    const std::string& Text() const { return text_; }
    const Font* GetFont() const { return font_; }
    int LayoutCount() const { return layoutCount_; }

private:
    const Font* font_ = nullptr;
    std::uint64_t fontGeneration_ = 0;
    std::string text_;
    float width_ = 0;
    int layoutCount_ = 0;
    std::vector<SDL_Vertex> vertices_;   // laid out at (0, 0)
};

}  // namespace engine
