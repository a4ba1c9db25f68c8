#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <numeric>
#include <system_error>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kFirstAscii = 32;
constexpr std::uint32_t kLastAscii = 126;
constexpr std::uint32_t kReplacementChar = 0xFFFD;

// Beyond ASCII: Latin-1 for player names, and the symbols the HUD and menus draw.
constexpr std::array<std::uint32_t, 29> kSymbols = {
    0x2013, 0x2014,                                 // – —
    0x2018, 0x2019, 0x201C, 0x201D,                 // ‘ ’ “ ”
    0x2022, 0x2026,                                 // • …
    0x2190, 0x2191, 0x2192, 0x2193,                 // ← ↑ → ↓  wind direction
    0x2196, 0x2197, 0x2198, 0x2199,                 // ↖ ↗ ↘ ↙
    0x2212,                                         // −
    0x25B6, 0x25C0,                                 // ▶ ◀  play, wind
    0x2699, 0x2709, 0x265B,                         // ⚙ ✉ ♛  menu buttons
    0x266A, 0x2715,                                 // ♪ ✕
    0x2605, 0x2606,                                 // ★ ☆  hole ratings
    0x2713, 0x2717,                                 // ✓ ✗
    0x26F3,                                         // ⛳
};

// Outlines only (an embedded bitmap would not match the requested size), light hinting: stems
// snap to the pixel rows, which keeps small text crisp, while the advances stay unhinted.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT;
constexpr int kMaxAtlasSide = 4096;
// Bigger than any font file the game would draw with; a bigger "font" is not read into memory.
constexpr std::uintmax_t kMaxFontFileBytes = 64u << 20;

std::uint64_t NextGeneration() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Decodes one UTF-8 sequence at text[i] and advances i; malformed bytes give U+FFFD.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& i) {
    const auto byteAt = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byteAt(i++);
    if (lead < 0x80) return lead;
    int extra = 0;
    std::uint32_t cp = 0;
    std::uint32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; minimum = 0x10000; }
    else return kReplacementChar;
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (byteAt(i) & 0xC0) != 0x80) return kReplacementChar;
        cp = (cp << 6) | (byteAt(i++) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacementChar;
    return cp;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& out, std::string& whyNot) {
    std::error_code ec;
    // Checked up front: streaming a directory throws from inside libstdc++.
    if (!fs::is_regular_file(path, ec)) {
        whyNot = fs::exists(path, ec) ? "not a regular file" : "no such file";
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxFontFileBytes) {
        whyNot = ec ? "cannot tell its size" : "too large for a font";
        return false;
    }
    // Read with C's stdio rather than a stream: iostreams would weigh about 40 KB in the
    // browser build's download for this one read.
    std::FILE* in = std::fopen(path.c_str(), "rb");
    out.resize(static_cast<std::size_t>(size));
    const bool read = in != nullptr && std::fread(out.data(), 1, out.size(), in) == out.size();
    if (in != nullptr) std::fclose(in);
    if (!read) {
        whyNot = "cannot be read";
        return false;
    }
    return true;
}

// FreeType's own texts for its error codes, the way its headers offer them.
struct FreeTypeErrorText {
    int code;
    const char* text;
};
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
constexpr FreeTypeErrorText kFreeTypeErrors[] =
#include FT_ERRORS_H

std::string FreeTypeError(const char* what, FT_Error error) {
    const char* message = nullptr;
    for (const FreeTypeErrorText& known : kFreeTypeErrors) {
        if (known.text != nullptr && known.code == error) {
            message = known.text;
            break;
        }
    }
    char text[160];
    if (message != nullptr) std::snprintf(text, sizeof text, "%s (%s)", what, message);
    else std::snprintf(text, sizeof text, "%s (FreeType error 0x%02X)", what, static_cast<unsigned>(error));
    return text;
}

void SetWhyNot(std::string* whyNot, std::string reason) {
    if (whyNot != nullptr) *whyNot = std::move(reason);
}

std::string CharName(std::uint32_t cp) {
    char text[32];
    if (cp > kFirstAscii && cp <= kLastAscii) std::snprintf(text, sizeof text, "'%c'", static_cast<char>(cp));
    else std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

// Loads and renders one glyph into the face's slot. An outline reaching further than maxSide
// pixels from the pen comes from damaged data, and is refused before the rasteriser makes
// room for it.
FT_Error RenderGlyph(FT_Face face, FT_UInt index, int maxSide) {
    if (index == 0) return FT_Err_Invalid_Glyph_Index;
    if (const FT_Error error = FT_Load_Glyph(face, index, kLoadFlags); error != 0) return error;
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return FT_Err_Invalid_Glyph_Format;
    FT_BBox box{};
    FT_Outline_Get_CBox(&slot->outline, &box);
    const FT_Pos limit = static_cast<FT_Pos>(maxSide) * 64;
    if (box.xMin < -limit || box.yMin < -limit || box.xMax > limit || box.yMax > limit) return FT_Err_Raster_Overflow;
    return FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT);
}

// A glyph rendered by FreeType, waiting for its place in the atlas.
struct RenderedGlyph {
    std::uint32_t codepoint = 0;
    unsigned glyphIndex = 0;
    int left = 0, top = 0, width = 0, rows = 0;   // bitmap placement, y up from the baseline
    float advance = 0;
    std::size_t offset = 0;                       // of its rows in the shared pixel buffer
    int atlasX = 0, atlasY = 0;
};

// Shelves: tallest glyphs first, left to right, a new shelf when the row is full. One empty
// texel around every glyph keeps a filtered quad from picking up its neighbour. Returns the
// atlas height, or 0 when the glyphs do not fit in kMaxAtlasSide.
int PackShelves(std::vector<RenderedGlyph>& glyphs, int width) {
    std::vector<std::size_t> order(glyphs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return glyphs[a].rows > glyphs[b].rows; });
    int x = 1;
    int y = 1;
    int shelf = 0;
    for (std::size_t i : order) {
        RenderedGlyph& g = glyphs[i];
        if (g.width == 0 || g.rows == 0) continue;
        if (x + g.width + 1 > width) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        g.atlasX = x;
        g.atlasY = y;
        x += g.width + 1;
        shelf = std::max(shelf, g.rows);
    }
    const int height = y + shelf + 1;
    return height <= kMaxAtlasSide ? height : 0;
}

float AlignedLeft(float x, float width, Font::Align align) {
    switch (align) {
        case Font::Align::Center: return x - width * 0.5f;
        case Font::Align::Right: return x - width;
        case Font::Align::Left: break;
    }
    return x;
}

}  // namespace

// One FreeType instance for the whole run, shared by every typeface; the last one to go
// closes it, so static destruction order does not matter.
struct Typeface::Library {
    FT_Library handle = nullptr;
    ~Library() {
        if (handle != nullptr) FT_Done_FreeType(handle);
    }
    static std::shared_ptr<Library> Shared() {
        static const std::shared_ptr<Library> library = [] {
            auto made = std::make_shared<Library>();
            if (FT_Init_FreeType(&made->handle) != 0) made->handle = nullptr;
            return made;
        }();
        return library;
    }
};

std::shared_ptr<Typeface> Typeface::Open(const std::string& path, int faceIndex, std::string* whyNot) {
    if (faceIndex < 0) {   // FreeType would only count the faces, not open one
        SetWhyNot(whyNot, "no such face in the file");
        return nullptr;
    }
    std::shared_ptr<Typeface> typeface(new Typeface());
    typeface->library_ = Library::Shared();
    typeface->path_ = path;
    typeface->faceIndex_ = faceIndex;
    if (typeface->library_->handle == nullptr) {
        SetWhyNot(whyNot, "FreeType could not start");
        return nullptr;
    }
    std::string reason;
    if (!ReadFile(path, typeface->data_, reason)) {
        SetWhyNot(whyNot, std::move(reason));
        return nullptr;
    }
    if (typeface->data_.empty()) {
        SetWhyNot(whyNot, "empty file");
        return nullptr;
    }
    FT_Face face = nullptr;
    const FT_Error error =
        FT_New_Memory_Face(typeface->library_->handle, typeface->data_.data(),
                           static_cast<FT_Long>(typeface->data_.size()), faceIndex, &face);
    if (error != 0) {
        SetWhyNot(whyNot, FreeTypeError("not a usable font", error));
        return nullptr;
    }
    typeface->face_ = face;   // closed by the destructor from here on
    if (!FT_IS_SCALABLE(face)) {
        SetWhyNot(whyNot, "not a scalable font");
        return nullptr;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        SetWhyNot(whyNot, "no Unicode character map");
        return nullptr;
    }
    for (std::uint32_t cp = kFirstAscii; cp <= kLastAscii; ++cp) {
        if (FT_Get_Char_Index(face, cp) == 0) {
            SetWhyNot(whyNot, "no glyph for " + CharName(cp));
            return nullptr;
        }
    }
    if (face->ascender <= face->descender) {
        SetWhyNot(whyNot, "no line height");
        return nullptr;
    }
    return typeface;
}

Typeface::~Typeface() {
    if (face_ != nullptr) FT_Done_Face(face_);
}

void DrawGlyphQuads(SDL_Renderer* r, SDL_Texture* atlas, const std::vector<SDL_Vertex>& laidOut, float left, float top,
                    SDL_Color color) {
    if (r == nullptr || atlas == nullptr || laidOut.size() < 4 || color.a == 0) return;
    int atlasW = 0;
    int atlasH = 0;
    if (SDL_QueryTexture(atlas, nullptr, nullptr, &atlasW, &atlasH) != 0) return;
    const float ox = std::round(left);
    const float oy = std::round(top);
    // A copy of a texel rectangle to a pixel rectangle of the same size is exact on every
    // renderer; a textured triangle is not on the software one, which squeezes the texture by
    // one texel and so doubles one row and column of every glyph.
    SDL_SetTextureColorMod(atlas, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(atlas, color.a);
    for (std::size_t q = 0; q + 3 < laidOut.size(); q += 4) {
        const SDL_Vertex& topLeft = laidOut[q];
        const SDL_Vertex& bottomRight = laidOut[q + 3];
        const auto texel = [](float uv, int side) { return static_cast<int>(std::lround(uv * static_cast<float>(side))); };
        SDL_Rect src{texel(topLeft.tex_coord.x, atlasW), texel(topLeft.tex_coord.y, atlasH), 0, 0};
        src.w = texel(bottomRight.tex_coord.x, atlasW) - src.x;
        src.h = texel(bottomRight.tex_coord.y, atlasH) - src.y;
        const SDL_FRect dst{ox + topLeft.position.x, oy + topLeft.position.y,
                            bottomRight.position.x - topLeft.position.x, bottomRight.position.y - topLeft.position.y};
        SDL_RenderCopyF(r, atlas, &src, &dst);
    }
    // Widgets that scale or turn their text draw it as triangles with the colour in the vertices.
    SDL_SetTextureColorMod(atlas, 255, 255, 255);
    SDL_SetTextureAlphaMod(atlas, 255);
}

Font::~Font() { ReleaseTextures(); }

Font::Font(Font&& other) noexcept { *this = std::move(other); }

Font& Font::operator=(Font&& other) noexcept {
    if (this == &other) return *this;
    ReleaseTextures();
    typeface_ = std::move(other.typeface_);
    scale_ = other.scale_;
    pixelHeight_ = other.pixelHeight_;
    ascent_ = other.ascent_;
    descent_ = other.descent_;
    lineHeight_ = other.lineHeight_;
    hasKerning_ = other.hasKerning_;
    glyphs_ = std::move(other.glyphs_);
    std::copy(std::begin(other.latin1Slots_), std::end(other.latin1Slots_), std::begin(latin1Slots_));
    otherGlyphsSorted_ = std::move(other.otherGlyphsSorted_);
    fallbackSlot_ = other.fallbackSlot_;
    coverage_ = std::move(other.coverage_);
    atlasWidth_ = other.atlasWidth_;
    atlasHeight_ = other.atlasHeight_;
    generation_ = other.generation_;
    textures_ = std::move(other.textures_);
    scratchVertices_ = std::move(other.scratchVertices_);
    other.textures_.clear();
    other.Reset();
    return *this;
}

void Font::Reset() {
    ReleaseTextures();
    typeface_.reset();
    scale_ = pixelHeight_ = ascent_ = descent_ = lineHeight_ = 0;
    hasKerning_ = false;
    glyphs_.clear();
    std::fill(std::begin(latin1Slots_), std::end(latin1Slots_), std::int16_t{0});
    otherGlyphsSorted_.clear();
    fallbackSlot_ = -1;
    coverage_.clear();
    atlasWidth_ = atlasHeight_ = 0;
    generation_ = NextGeneration();
}

const std::string& Font::Path() const {
    static const std::string none;
    return typeface_ ? typeface_->Path() : none;
}

bool Font::Load(const std::string& path, float pixelHeight, std::string* whyNot) {
    Reset();
    std::shared_ptr<Typeface> typeface = Typeface::Open(path, 0, whyNot);
    return typeface != nullptr && Load(std::move(typeface), pixelHeight, whyNot);
}

bool Font::Load(std::shared_ptr<Typeface> typeface, float pixelHeight, std::string* whyNot) {
    Reset();
    if (typeface == nullptr) {
        SetWhyNot(whyNot, "no typeface");
        return false;
    }
    if (!(pixelHeight > 0.0f && pixelHeight <= kMaxPixelHeight)) {
        SetWhyNot(whyNot, "pixel height out of range");
        return false;
    }
    FT_Face face = typeface->face_;
    // The pixel height spans ascender to descender, not the em square: a 24 px font is as tall
    // as 24 px from its highest accent to its lowest descender.
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = static_cast<FT_Long>(std::lround(pixelHeight * 64.0f));
    if (const FT_Error error = FT_Request_Size(face, &request); error != 0) {
        SetWhyNot(whyNot, FreeTypeError("cannot be sized", error));
        return false;
    }
    const float xScale = static_cast<float>(face->size->metrics.x_scale) / 65536.0f / 64.0f;
    const float yScale = static_cast<float>(face->size->metrics.y_scale) / 65536.0f / 64.0f;

    std::vector<std::uint32_t> codepoints;
    for (std::uint32_t cp = kFirstAscii; cp <= kLastAscii; ++cp) codepoints.push_back(cp);
    // Only symbols the font really has, so a missing one falls back to '?' rather than to
    // the font's empty box glyph.
    std::vector<std::uint32_t> extras;
    for (std::uint32_t cp = 0xA0; cp <= 0xFF; ++cp) extras.push_back(cp);
    extras.insert(extras.end(), kSymbols.begin(), kSymbols.end());
    for (std::uint32_t cp : extras) {
        if (FT_Get_Char_Index(face, cp) != 0) codepoints.push_back(cp);
    }

    // Nothing sane is wider or taller than a few times the pixel height; a damaged outline
    // can be, and would take the atlas with it.
    const int maxSide = static_cast<int>(pixelHeight) * 4 + 8;
    const float maxAdvance = pixelHeight * 4.0f;
    std::vector<RenderedGlyph> rendered;
    std::vector<unsigned char> pixels;
    rendered.reserve(codepoints.size());
    for (std::uint32_t cp : codepoints) {
        const bool ascii = cp <= kLastAscii;
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        const FT_Error error = RenderGlyph(face, index, maxSide);
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const float advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
        const int width = static_cast<int>(bitmap.width);
        const int rows = static_cast<int>(bitmap.rows);
        const bool sane = error == 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && width <= maxSide &&
                          rows <= maxSide && std::abs(slot->bitmap_left) <= maxSide &&
                          std::abs(slot->bitmap_top) <= maxSide && advance >= 0.0f && advance <= maxAdvance &&
                          (width == 0 || rows == 0 || bitmap.buffer != nullptr);
        // Every printable ASCII glyph must show ink and take room: without them the font
        // cannot set a score or a name.
        const bool inked = width > 0 && rows > 0;
        if (ascii && (!sane || advance <= 0.0f || (cp != ' ' && !inked))) {
            const std::string glyph = "glyph " + CharName(cp);
            if (error != 0) SetWhyNot(whyNot, FreeTypeError(glyph.c_str(), error));
            else if (!sane) SetWhyNot(whyNot, glyph + " is out of all proportion");
            else if (advance <= 0.0f) SetWhyNot(whyNot, glyph + " takes no room");
            else SetWhyNot(whyNot, glyph + " has no ink");
            return false;
        }
        if (!sane) continue;   // an extra symbol that does not render falls back to '?'
        RenderedGlyph g;
        g.codepoint = cp;
        g.glyphIndex = index;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.advance = advance;
        if (inked) {
            g.width = width;
            g.rows = rows;
            g.offset = pixels.size();
            // Rows top to bottom whichever way FreeType stored them.
            const int pitch = bitmap.pitch;
            const unsigned char* top =
                pitch >= 0 ? bitmap.buffer : bitmap.buffer - static_cast<std::ptrdiff_t>(pitch) * (rows - 1);
            for (int y = 0; y < rows; ++y) {
                const unsigned char* row = top + static_cast<std::ptrdiff_t>(pitch) * y;
                pixels.insert(pixels.end(), row, row + width);
            }
        }
        rendered.push_back(g);
    }

    // A power-of-two width about as wide as the atlas will be tall; the height is what the
    // shelves take.
    std::size_t area = 0;
    for (const RenderedGlyph& g : rendered) {
        area += static_cast<std::size_t>(g.width + 1) * static_cast<std::size_t>(g.rows + 1);
    }
    int width = 64;
    while (width < kMaxAtlasSide && static_cast<std::size_t>(width) * static_cast<std::size_t>(width) < area) {
        width *= 2;
    }
    int height = PackShelves(rendered, width);
    while (width < kMaxAtlasSide && (height == 0 || height > width)) {
        // Too tall, or tall and narrow: wider packs squarer and usually smaller.
        const int wider = PackShelves(rendered, width * 2);
        const long widerArea = static_cast<long>(wider) * (width * 2);
        if (height != 0 && (wider == 0 || widerArea >= static_cast<long>(height) * width)) break;
        width *= 2;
        height = wider;
    }
    height = PackShelves(rendered, width);   // the placements of the layout chosen
    if (height == 0) {
        SetWhyNot(whyNot, "glyphs do not fit in an atlas");
        return false;
    }

    std::vector<unsigned char> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const float invW = 1.0f / static_cast<float>(width);
    const float invH = 1.0f / static_cast<float>(height);
    glyphs_.reserve(rendered.size());
    for (const RenderedGlyph& r : rendered) {
        const unsigned char* src = pixels.data() + r.offset;
        for (int y = 0; y < r.rows; ++y, src += r.width) {
            unsigned char* dst = coverage.data() + static_cast<std::size_t>(r.atlasY + y) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(r.atlasX);
            std::copy_n(src, r.width, dst);
        }
        Glyph g;
        g.codepoint = r.codepoint;
        g.fontGlyphIndex = r.glyphIndex;
        g.advance = r.advance;
        if (r.width > 0) {
            g.x0 = static_cast<float>(r.left);
            g.y0 = static_cast<float>(-r.top);
            g.x1 = static_cast<float>(r.left + r.width);
            g.y1 = static_cast<float>(r.rows - r.top);
            g.u0 = static_cast<float>(r.atlasX) * invW;
            g.v0 = static_cast<float>(r.atlasY) * invH;
            g.u1 = static_cast<float>(r.atlasX + r.width) * invW;
            g.v1 = static_cast<float>(r.atlasY + r.rows) * invH;
        }
        glyphs_.push_back(g);
    }
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
        if (glyphs_[i].codepoint < 256) latin1Slots_[glyphs_[i].codepoint] = static_cast<std::int16_t>(i + 1);
        else otherGlyphsSorted_.push_back(glyphs_[i]);
    }
    std::sort(otherGlyphsSorted_.begin(), otherGlyphsSorted_.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    fallbackSlot_ = latin1Slots_['?'] - 1;

    scale_ = xScale;
    pixelHeight_ = pixelHeight;
    ascent_ = static_cast<float>(face->ascender) * yScale;
    descent_ = static_cast<float>(face->descender) * yScale;
    lineHeight_ = static_cast<float>(std::max<int>(face->height, face->ascender - face->descender)) * yScale;
    hasKerning_ = FT_HAS_KERNING(face);
    typeface_ = std::move(typeface);
    coverage_ = std::move(coverage);
    atlasWidth_ = width;
    atlasHeight_ = height;
    return true;
}

const Font::Glyph* Font::FindGlyph(std::uint32_t codepoint) const {
    if (codepoint < 256) {
        const int slot = latin1Slots_[codepoint] - 1;
        if (slot >= 0) return &glyphs_[static_cast<std::size_t>(slot)];
    } else {
        const auto it = std::lower_bound(otherGlyphsSorted_.begin(), otherGlyphsSorted_.end(), codepoint,
                                         [](const Glyph& g, std::uint32_t cp) { return g.codepoint < cp; });
        if (it != otherGlyphsSorted_.end() && it->codepoint == codepoint) return &*it;
    }
    // Control characters take no room; anything else the atlas lacks shows as '?'.
    if (codepoint < kFirstAscii || codepoint == 0x7F || fallbackSlot_ < 0) return nullptr;
    return &glyphs_[static_cast<std::size_t>(fallbackSlot_)];
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    if (!hasKerning_) return 0.0f;
    FT_Vector delta{};
    if (FT_Get_Kerning(typeface_->face_, left.fontGlyphIndex, right.fontGlyphIndex, FT_KERNING_UNSCALED, &delta) != 0) {
        return 0.0f;
    }
    // A damaged kerning table must not fling the rest of the line away.
    return std::clamp(static_cast<float>(delta.x) * scale_, -pixelHeight_, pixelHeight_);
}

float Font::MeasureWidth(std::string_view text) const {
    if (!Loaded()) return 0.0f;
    float width = 0;
    const Glyph* previous = nullptr;
    for (std::size_t i = 0; i < text.size();) {
        const Glyph* g = FindGlyph(NextCodepoint(text, i));
        if (g == nullptr) continue;
        if (previous != nullptr) width += Kerning(*previous, *g);
        width += g->advance;
        previous = g;
    }
    return width;
}

float Font::LayOut(std::string_view text, std::vector<SDL_Vertex>& vertices) const {
    if (!Loaded()) return 0.0f;
    float penX = 0;
    // Whole pixels for the baseline and for each glyph's origin, so every bitmap is drawn on
    // the pixels it was rendered for; the pen itself keeps the fractional advances.
    const float baseline = std::round(ascent_);
    const Glyph* previous = nullptr;
    for (std::size_t i = 0; i < text.size();) {
        const Glyph* g = FindGlyph(NextCodepoint(text, i));
        if (g == nullptr) continue;
        if (previous != nullptr) penX += Kerning(*previous, *g);
        previous = g;
        if (g->x1 > g->x0 && g->y1 > g->y0) {   // spaces have no quad
            const SDL_Color white{255, 255, 255, 255};
            const float originX = std::round(penX);
            const float x0 = originX + g->x0;
            const float x1 = originX + g->x1;
            const float y0 = baseline + g->y0;
            const float y1 = baseline + g->y1;
            vertices.push_back(SDL_Vertex{{x0, y0}, white, {g->u0, g->v0}});
            vertices.push_back(SDL_Vertex{{x1, y0}, white, {g->u1, g->v0}});
            vertices.push_back(SDL_Vertex{{x0, y1}, white, {g->u0, g->v1}});
            vertices.push_back(SDL_Vertex{{x1, y1}, white, {g->u1, g->v1}});
        }
        penX += g->advance;
    }
    return penX;
}

SDL_Texture* Font::TextureFor(SDL_Renderer* r) const {
    if (r == nullptr || !Loaded()) return nullptr;
    for (const RendererTexture& entry : textures_) {
        if (entry.renderer == r) return entry.texture;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, atlasWidth_, atlasHeight_);
    if (texture == nullptr) return nullptr;
    // White everywhere with the glyph coverage as alpha, so vertex colours tint it freely. SDL
    // has no alpha-only texture, so the coverage is widened here, a band of rows at a time.
    constexpr int kBandRows = 32;
    std::vector<std::uint8_t> band(static_cast<std::size_t>(atlasWidth_) * kBandRows * 4);
    for (int y = 0; y < atlasHeight_; y += kBandRows) {
        const int rows = std::min(kBandRows, atlasHeight_ - y);
        const std::size_t texels = static_cast<std::size_t>(atlasWidth_) * static_cast<std::size_t>(rows);
        const unsigned char* alpha = coverage_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(atlasWidth_);
        for (std::size_t i = 0; i < texels; ++i) {
            band[i * 4 + 0] = 255;
            band[i * 4 + 1] = 255;
            band[i * 4 + 2] = 255;
            band[i * 4 + 3] = alpha[i];
        }
        const SDL_Rect rect{0, y, atlasWidth_, rows};
        SDL_UpdateTexture(texture, &rect, band.data(), atlasWidth_ * 4);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Drawn one texel to a pixel the filter changes nothing; it smooths text a widget's
    // animation scales.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textures_.push_back({r, texture});
    return texture;
}

void Font::ReleaseTexture(SDL_Renderer* r) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->renderer == r) {
            SDL_DestroyTexture(it->texture);
            textures_.erase(it);
            return;
        }
    }
}

void Font::ReleaseTextures() {
    for (const RendererTexture& entry : textures_) SDL_DestroyTexture(entry.texture);
    textures_.clear();
}

void Font::Draw(SDL_Renderer* r, std::string_view text, float x, float y, SDL_Color color, Align align) const {
    if (!Loaded() || text.empty()) return;
    scratchVertices_.clear();
    const float width = LayOut(text, scratchVertices_);
    DrawGlyphQuads(r, TextureFor(r), scratchVertices_, AlignedLeft(x, width, align), y, color);
}

void TextLayout::Set(const Font* font, std::string_view text) {
    const std::uint64_t generation = font != nullptr ? font->Generation() : 0;
    if (layoutCount_ > 0 && font == font_ && generation == fontGeneration_ && text == text_) return;
    font_ = font;
    fontGeneration_ = generation;
    text_.assign(text);
    vertices_.clear();
    width_ = font != nullptr ? font->LayOut(text_, vertices_) : 0.0f;
    ++layoutCount_;
}

void TextLayout::Draw(SDL_Renderer* r, float x, float y, SDL_Color color, Font::Align align) const {
    // A font reloaded since Set has a new atlas; these texture coordinates would be garbage.
    if (font_ == nullptr || vertices_.empty() || font_->Generation() != fontGeneration_) return;
    DrawGlyphQuads(r, font_->TextureFor(r), vertices_, AlignedLeft(x, width_, align), y, color);
}

}  // namespace engine
