#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H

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

// One glyph rendered by FreeType, its coverage rows top to bottom.
struct Font::Bitmap {
    unsigned glyphIndex = 0;
    int left = 0, top = 0, width = 0, rows = 0;   // placement, y up from the baseline
    float advance = 0;
    std::vector<unsigned char> pixels;
};

namespace {

// Renders one glyph with the face at its active size. Empty when the glyph is sound, else what
// is wrong with it; `out` then holds nothing useful.
std::string RenderSound(FT_Face face, std::uint32_t cp, int maxSide, float maxAdvance, std::vector<unsigned char>& pixels,
                        unsigned& index, int& left, int& top, int& width, int& rows, float& advance) {
    index = FT_Get_Char_Index(face, cp);
    const FT_Error error = RenderGlyph(face, index, maxSide);
    const std::string glyph = "glyph " + CharName(cp);
    if (error != 0) return FreeTypeError(glyph.c_str(), error);
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    width = static_cast<int>(bitmap.width);
    rows = static_cast<int>(bitmap.rows);
    left = slot->bitmap_left;
    top = slot->bitmap_top;
    const bool sane = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && width <= maxSide && rows <= maxSide &&
                      std::abs(left) <= maxSide && std::abs(top) <= maxSide && advance >= 0.0f &&
                      advance <= maxAdvance && (width == 0 || rows == 0 || bitmap.buffer != nullptr);
    if (!sane) return glyph + " is out of all proportion";
    pixels.clear();
    if (width > 0 && rows > 0) {
        // Rows top to bottom whichever way FreeType stored them.
        const int pitch = bitmap.pitch;
        const unsigned char* first =
            pitch >= 0 ? bitmap.buffer : bitmap.buffer - static_cast<std::ptrdiff_t>(pitch) * (rows - 1);
        for (int y = 0; y < rows; ++y) {
            const unsigned char* row = first + static_cast<std::ptrdiff_t>(pitch) * y;
            pixels.insert(pixels.end(), row, row + width);
        }
    } else {
        width = rows = 0;
    }
    return {};
}

// The atlas's width: a power of two wide enough for a few dozen glyphs a shelf.
int AtlasWidthFor(float pixelHeight) {
    int width = 64;
    while (width < kMaxAtlasSide && static_cast<float>(width) < pixelHeight * 8.0f) width *= 2;
    return width;
}

}  // namespace

Font::~Font() { Reset(); }

Font::Font(Font&& other) noexcept { *this = std::move(other); }

Font& Font::operator=(Font&& other) noexcept {
    if (this == &other) return *this;
    Reset();
    typeface_ = std::move(other.typeface_);
    size_ = std::exchange(other.size_, nullptr);
    scale_ = other.scale_;
    pixelHeight_ = other.pixelHeight_;
    ascent_ = other.ascent_;
    descent_ = other.descent_;
    lineHeight_ = other.lineHeight_;
    hasKerning_ = other.hasKerning_;
    loaded_ = other.loaded_;
    maxSide_ = other.maxSide_;
    maxAdvance_ = other.maxAdvance_;
    glyphs_ = std::move(other.glyphs_);
    std::copy(std::begin(other.latin1Slots_), std::end(other.latin1Slots_), std::begin(latin1Slots_));
    otherSlots_ = std::move(other.otherSlots_);
    fallbackSlot_ = other.fallbackSlot_;
    coverage_ = std::move(other.coverage_);
    atlasWidth_ = other.atlasWidth_;
    atlasHeight_ = other.atlasHeight_;
    shelfX_ = other.shelfX_;
    shelfY_ = other.shelfY_;
    shelfHeight_ = other.shelfHeight_;
    generation_ = other.generation_;
    textures_ = std::move(other.textures_);
    scratchVertices_ = std::move(other.scratchVertices_);
    other.textures_.clear();
    other.Reset();
    return *this;
}

void Font::Reset() {
    ReleaseTextures();
    if (size_ != nullptr) FT_Done_Size(size_);   // before the face it belongs to can go
    size_ = nullptr;
    typeface_.reset();
    scale_ = pixelHeight_ = ascent_ = descent_ = lineHeight_ = 0;
    hasKerning_ = loaded_ = false;
    maxSide_ = 0;
    maxAdvance_ = 0;
    glyphs_.clear();
    std::fill(std::begin(latin1Slots_), std::end(latin1Slots_), std::int16_t{0});
    otherSlots_.clear();
    fallbackSlot_ = -1;
    coverage_.clear();
    atlasWidth_ = atlasHeight_ = 0;
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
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
    if (typeface->asciiChecked_ && !typeface->asciiProblem_.empty()) {
        SetWhyNot(whyNot, typeface->asciiProblem_);
        return false;
    }
    FT_Face face = typeface->face_;
    if (FT_New_Size(face, &size_) != 0 || FT_Activate_Size(size_) != 0) {
        SetWhyNot(whyNot, "cannot be sized");
        Reset();
        return false;
    }
    // The pixel height spans ascender to descender, not the em square: a 24 px font is as tall
    // as 24 px from its highest accent to its lowest descender.
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = static_cast<FT_Long>(std::lround(pixelHeight * 64.0f));
    if (const FT_Error error = FT_Request_Size(face, &request); error != 0) {
        SetWhyNot(whyNot, FreeTypeError("cannot be sized", error));
        Reset();
        return false;
    }
    const float xScale = static_cast<float>(face->size->metrics.x_scale) / 65536.0f / 64.0f;
    const float yScale = static_cast<float>(face->size->metrics.y_scale) / 65536.0f / 64.0f;
    typeface_ = std::move(typeface);
    scale_ = xScale;
    pixelHeight_ = pixelHeight;
    ascent_ = static_cast<float>(face->ascender) * yScale;
    descent_ = static_cast<float>(face->descender) * yScale;
    lineHeight_ = static_cast<float>(std::max<int>(face->height, face->ascender - face->descender)) * yScale;
    hasKerning_ = FT_HAS_KERNING(face);
    // Nothing sane is wider or taller than a few times the pixel height; a damaged outline
    // can be, and would take the atlas with it.
    maxSide_ = static_cast<int>(pixelHeight) * 4 + 8;
    maxAdvance_ = pixelHeight * 4.0f;
    atlasWidth_ = AtlasWidthFor(pixelHeight);

    auto refuse = [&](std::string reason) {
        SetWhyNot(whyNot, reason);
        Reset();
        return false;
    };
    if (!typeface_->asciiChecked_) {
        // Every printable ASCII glyph must show ink and take room: without them the font cannot
        // set a score or a name. Checked once a face; the glyphs rendered for it are kept,
        // tallest first so that the shelves pack tightly.
        std::vector<Bitmap> ascii;
        for (std::uint32_t cp = kFirstAscii; cp <= kLastAscii; ++cp) {
            Bitmap b;
            std::string problem = RenderSound(face, cp, maxSide_, maxAdvance_, b.pixels, b.glyphIndex, b.left, b.top,
                                              b.width, b.rows, b.advance);
            if (problem.empty() && b.advance <= 0.0f) problem = "glyph " + CharName(cp) + " takes no room";
            if (problem.empty() && cp != ' ' && b.width == 0) problem = "glyph " + CharName(cp) + " has no ink";
            if (!problem.empty()) {
                typeface_->asciiChecked_ = true;
                typeface_->asciiProblem_ = problem;
                return refuse(problem);
            }
            ascii.push_back(std::move(b));
        }
        typeface_->asciiChecked_ = true;
        std::vector<std::size_t> order(ascii.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ascii[a].rows > ascii[b].rows; });
        for (std::size_t i : order) {
            const std::uint32_t cp = kFirstAscii + static_cast<std::uint32_t>(i);
            const int slot = AddGlyph(cp, ascii[i]);
            if (slot < 0) return refuse("glyphs do not fit in an atlas");
            latin1Slots_[cp] = static_cast<std::int16_t>(slot + 1);
        }
    }
    fallbackSlot_ = SlotFor('?');
    if (fallbackSlot_ < 0) return refuse("glyph '?' does not render");
    loaded_ = true;
    return true;
}

int Font::AddGlyph(std::uint32_t codepoint, const Bitmap& bitmap) const {
    Glyph g;
    g.codepoint = codepoint;
    g.fontGlyphIndex = bitmap.glyphIndex;
    g.advance = bitmap.advance;
    if (bitmap.width > 0) {
        if (!Place(bitmap.width, bitmap.rows, g.atlasX, g.atlasY)) return -1;
        for (int y = 0; y < bitmap.rows; ++y)
            std::copy_n(bitmap.pixels.data() + static_cast<std::size_t>(y) * bitmap.width, bitmap.width,
                        coverage_.data() + static_cast<std::size_t>(g.atlasY + y) * atlasWidth_ + g.atlasX);
        g.x0 = static_cast<float>(bitmap.left);
        g.y0 = static_cast<float>(-bitmap.top);
        g.x1 = static_cast<float>(bitmap.left + bitmap.width);
        g.y1 = static_cast<float>(bitmap.rows - bitmap.top);
        // Textures already made take the new glyph in place.
        if (!textures_.empty()) {
            std::vector<std::uint8_t> texels(static_cast<std::size_t>(bitmap.width) * bitmap.rows * 4, 255);
            for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) texels[i * 4 + 3] = bitmap.pixels[i];
            const SDL_Rect rect{g.atlasX, g.atlasY, bitmap.width, bitmap.rows};
            for (const RendererTexture& entry : textures_) SDL_UpdateTexture(entry.texture, &rect, texels.data(), bitmap.width * 4);
        }
    }
    glyphs_.push_back(g);
    return static_cast<int>(glyphs_.size()) - 1;
}

bool Font::Place(int w, int h, int& x, int& y) const {
    if (w + 2 > atlasWidth_) return false;
    // Shelves left to right, a new one when the row is full; one empty texel around every glyph
    // keeps a filtered quad from picking up its neighbour.
    if (shelfX_ + w + 1 > atlasWidth_) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    const int needed = shelfY_ + std::max(shelfHeight_, h) + 1;
    if (needed > kMaxAtlasSide) return false;
    if (needed > atlasHeight_) {
        // Rows are added below, so the texels already placed stay where they are; the texture
        // coordinates change with the height, and the textures are made again.
        atlasHeight_ = std::min(kMaxAtlasSide, std::max({needed, atlasHeight_ * 2, 32}));
        coverage_.resize(static_cast<std::size_t>(atlasWidth_) * static_cast<std::size_t>(atlasHeight_), 0);
        ReleaseTexturesOfGrowth();
        generation_ = NextGeneration();
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

int Font::Bake(std::uint32_t codepoint) const {
    if (!typeface_ || size_ == nullptr) return -1;
    FT_Face face = typeface_->face_;
    if (FT_Get_Char_Index(face, codepoint) == 0) return -1;  // the face lacks it: '?'
    if (FT_Activate_Size(size_) != 0) return -1;             // other sizes share the face
    Bitmap b;
    if (!RenderSound(face, codepoint, maxSide_, maxAdvance_, b.pixels, b.glyphIndex, b.left, b.top, b.width, b.rows,
                     b.advance)
             .empty())
        return -1;  // a glyph that does not render falls back to '?'
    return AddGlyph(codepoint, b);
}

int Font::SlotFor(std::uint32_t codepoint) const {
    if (codepoint < 256) {
        std::int16_t& slot = latin1Slots_[codepoint];
        if (slot == 0) {
            const int baked = Bake(codepoint);
            slot = static_cast<std::int16_t>(baked < 0 ? -1 : baked + 1);
        }
        return slot > 0 ? slot - 1 : -1;
    }
    auto it = std::lower_bound(otherSlots_.begin(), otherSlots_.end(), codepoint,
                               [](const std::pair<std::uint32_t, int>& e, std::uint32_t cp) { return e.first < cp; });
    if (it != otherSlots_.end() && it->first == codepoint) return it->second;
    const int baked = Bake(codepoint);
    otherSlots_.insert(it, {codepoint, baked});
    return baked;
}

const Font::Glyph* Font::FindGlyph(std::uint32_t codepoint) const {
    // Control characters take no room; anything else the face lacks shows as '?', and so does
    // broken UTF-8.
    if (codepoint < kFirstAscii || codepoint == 0x7F) return nullptr;
    int slot = codepoint == kReplacementChar ? -1 : SlotFor(codepoint);
    if (slot < 0) slot = fallbackSlot_;
    return slot >= 0 ? &glyphs_[static_cast<std::size_t>(slot)] : nullptr;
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
    Glyph previous;
    bool hasPrevious = false;
    for (std::size_t i = 0; i < text.size();) {
        const Glyph* found = FindGlyph(NextCodepoint(text, i));
        if (found == nullptr) continue;
        const Glyph g = *found;  // a copy: baking the next glyph may move the table
        if (hasPrevious) width += Kerning(previous, g);
        width += g.advance;
        previous = g;
        hasPrevious = true;
    }
    return width;
}

float Font::LayOut(std::string_view text, std::vector<SDL_Vertex>& vertices) const {
    if (!Loaded()) return 0.0f;
    // Every glyph baked first: baking one may grow the atlas, which moves every texture
    // coordinate.
    for (std::size_t i = 0; i < text.size();) FindGlyph(NextCodepoint(text, i));
    const float invW = 1.0f / static_cast<float>(atlasWidth_);
    const float invH = 1.0f / static_cast<float>(std::max(1, atlasHeight_));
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
            const float u0 = static_cast<float>(g->atlasX) * invW, v0 = static_cast<float>(g->atlasY) * invH;
            const float u1 = (static_cast<float>(g->atlasX) + g->x1 - g->x0) * invW;
            const float v1 = (static_cast<float>(g->atlasY) + g->y1 - g->y0) * invH;
            vertices.push_back(SDL_Vertex{{x0, y0}, white, {u0, v0}});
            vertices.push_back(SDL_Vertex{{x1, y0}, white, {u1, v0}});
            vertices.push_back(SDL_Vertex{{x0, y1}, white, {u0, v1}});
            vertices.push_back(SDL_Vertex{{x1, y1}, white, {u1, v1}});
        }
        penX += g->advance;
    }
    return penX;
}

SDL_Texture* Font::TextureFor(SDL_Renderer* r) const {
    if (r == nullptr || !Loaded() || atlasHeight_ <= 0) return nullptr;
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

void Font::ReleaseTexturesOfGrowth() const {
    for (const RendererTexture& entry : textures_) SDL_DestroyTexture(entry.texture);
    textures_.clear();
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

void Font::ReleaseTextures() { ReleaseTexturesOfGrowth(); }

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
    text_.assign(text);
    vertices_.clear();
    width_ = font != nullptr ? font->LayOut(text_, vertices_) : 0.0f;
    fontGeneration_ = font != nullptr ? font->Generation() : 0;  // after: laying out may grow the atlas
    ++layoutCount_;
}

void TextLayout::Draw(SDL_Renderer* r, float x, float y, SDL_Color color, Font::Align align) const {
    // A font reloaded since Set has a new atlas; these texture coordinates would be garbage.
    if (font_ == nullptr || vertices_.empty() || font_->Generation() != fontGeneration_) return;
    DrawGlyphQuads(r, font_->TextureFor(r), vertices_, AlignedLeft(x, width_, align), y, color);
}

}  // namespace engine
