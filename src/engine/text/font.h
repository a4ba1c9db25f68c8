#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct FT_FaceRec_;
struct FT_SizeRec_;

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
    // Whether the printable ASCII glyphs have been rendered and found sound, at the first size a
    // font of this face was loaded at, and if not, why (the face is then refused at every size).
    bool asciiChecked_ = false;
    std::string asciiProblem_;
};

// A font baked into a glyph atlas at the pixel height it is drawn at: FreeType renders each
// glyph at one texel per pixel, kept as 8-bit coverage. A glyph is baked the first time a text
// needs it (measured or laid out), so a font costs only the characters the game shows, in any
// script the face covers. Text is UTF-8; characters the face lacks are drawn as '?'. The atlas
// texture is made lazily for each renderer the font draws with, so release it (ReleaseTexture,
// or destroy the Font) before destroying that renderer: SDL frees a renderer's textures along
// with it.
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

    // Sizes the face. The first font of a typeface renders and bakes printable ASCII, which
    // every face must draw soundly; later sizes bake their glyphs as they are first used. On
    // failure (a file that cannot be used, an ASCII glyph that does not render) the font is left
    // unloaded and false is returned, with the reason in whyNot when given.
    bool Load(const std::string& path, float pixelHeight, std::string* whyNot = nullptr);
    bool Load(std::shared_ptr<Typeface> typeface, float pixelHeight, std::string* whyNot = nullptr);
    bool Loaded() const { return loaded_; }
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

    // Changes on every Load and whenever the atlas grows (its texture coordinates change), so
    // cached layouts can tell that the glyphs they hold are stale.
    std::uint64_t Generation() const { return generation_; }

    int AtlasWidth() const { return atlasWidth_; }
    int AtlasHeight() const { return atlasHeight_; }
    // How many glyphs have been baked so far.
    int BakedGlyphs() const { return static_cast<int>(glyphs_.size()); }

private:
    struct Glyph {
        std::uint32_t codepoint = 0;
        unsigned fontGlyphIndex = 0;     // for kerning lookups
        // Whole-pixel quad relative to the pen on the baseline: the bitmap lands on pixels
        // exactly as it was rendered, from the atlas texels at (atlasX, atlasY).
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int atlasX = 0, atlasY = 0;
        float advance = 0;
    };
    struct Bitmap;
    struct RendererTexture {
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
    };

    void Reset();
    // The glyph of a codepoint, baked on first use; '?' for one the face lacks or cannot render,
    // nullptr for control characters.
    const Glyph* FindGlyph(std::uint32_t codepoint) const;
    // The glyph's index, baking it first if need be; -1 when it cannot be had.
    int SlotFor(std::uint32_t codepoint) const;
    int Bake(std::uint32_t codepoint) const;
    int AddGlyph(std::uint32_t codepoint, const Bitmap& bitmap) const;
    // A place for a w x h bitmap in the atlas, growing it if need be; false when it cannot fit.
    bool Place(int w, int h, int& x, int& y) const;
    float Kerning(const Glyph& left, const Glyph& right) const;
    void ReleaseTexturesOfGrowth() const;

    std::shared_ptr<Typeface> typeface_;
    FT_SizeRec_* size_ = nullptr;           // this font's size of the shared face
    float scale_ = 0;                       // pixels per font unit
    float pixelHeight_ = 0;
    float ascent_ = 0;
    float descent_ = 0;
    float lineHeight_ = 0;
    bool hasKerning_ = false;
    bool loaded_ = false;
    int maxSide_ = 0;                       // no sane glyph reaches further from its pen
    float maxAdvance_ = 0;

    // Baked as text asks for them, hence mutable: measuring and laying out are const.
    mutable std::vector<Glyph> glyphs_;
    // For codepoints below 256: glyph index + 1; 0 = not looked up yet; -1 = none (drawn as '?').
    mutable std::int16_t latin1Slots_[256] = {};
    // Above U+00FF, sorted by codepoint: the glyph index, or -1 for none.
    mutable std::vector<std::pair<std::uint32_t, int>> otherSlots_;
    mutable int fallbackSlot_ = -1;

    // The atlas, a byte a texel, kept to upload per renderer. Its width is fixed at Load; it
    // grows downwards, filled shelf by shelf.
    mutable std::vector<unsigned char> coverage_;
    int atlasWidth_ = 0;
    mutable int atlasHeight_ = 0;
    mutable int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    mutable std::uint64_t generation_ = 0;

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
