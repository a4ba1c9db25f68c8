#include "engine/text/font.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <tuple>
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

// Large text already has plenty of pixels per stem; oversampling it would only quadruple
// the atlas, so the 2x2 oversampling is kept for the small sizes where it pays off.
constexpr float kOversampleUpTo = 48.0f;
constexpr int kMaxAtlasSide = 4096;
constexpr float kMaxPixelHeight = 512.0f;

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

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::error_code ec;
    // Checked up front: streaming a directory throws from inside libstdc++.
    if (!fs::is_regular_file(path, ec)) return false;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return in.gcount() == static_cast<std::streamsize>(out.size());
}

std::string LowerExtension(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Prefers .ttf (stb_truetype's home ground) and then the smallest path, so the pick does
// not depend on directory order.
std::string FindInTree(const fs::path& root, std::string_view stem) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return "";
    std::string best;
    bool bestIsOtf = true;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.stem() != stem) continue;
        const std::string ext = LowerExtension(p);
        if (ext != ".ttf" && ext != ".otf") continue;
        if (!it->is_regular_file(ec)) continue;
        const bool isOtf = ext == ".otf";
        std::string candidate = p.string();
        if (best.empty() || std::tie(isOtf, candidate) < std::tie(bestIsOtf, best)) {
            best = std::move(candidate);
            bestIsOtf = isOtf;
        }
    }
    return best;
}

float AlignedLeft(float x, float width, Font::Align align) {
    switch (align) {
        case Font::Align::Center: return x - width * 0.5f;
        case Font::Align::Right: return x - width;
        case Font::Align::Left: break;
    }
    return x;
}

void AppendQuadIndices(std::vector<int>& indices, std::size_t quadCount) {
    indices.reserve(quadCount * 6);
    for (std::size_t q = indices.size() / 6; q < quadCount; ++q) {
        const int base = static_cast<int>(q * 4);
        for (int corner : {0, 1, 2, 2, 1, 3}) indices.push_back(base + corner);
    }
}

// Copies laid-out vertices to the draw position with the draw colour. The origin is snapped
// to whole pixels so a line of text does not shimmer as it scrolls.
void Submit(SDL_Renderer* r, SDL_Texture* texture, const std::vector<SDL_Vertex>& laidOut,
            const std::vector<int>& indices, float left, float top, SDL_Color color,
            std::vector<SDL_Vertex>& placed) {
    if (laidOut.empty() || texture == nullptr) return;
    const float ox = std::round(left);
    const float oy = std::round(top);
    placed.resize(laidOut.size());
    for (std::size_t i = 0; i < laidOut.size(); ++i) {
        placed[i] = laidOut[i];
        placed[i].position.x += ox;
        placed[i].position.y += oy;
        placed[i].color = color;
    }
    SDL_RenderGeometry(r, texture, placed.data(), static_cast<int>(placed.size()), indices.data(),
                       static_cast<int>(laidOut.size() / 4 * 6));
}

}  // namespace

std::string FindSystemFont(std::string_view fileStem) {
    if (fileStem.empty()) return "";
    std::vector<fs::path> roots;
    if (const char* dir = std::getenv("FAIRWAY_FONT_DIR"); dir != nullptr && *dir != '\0') roots.emplace_back(dir);
    roots.emplace_back("/usr/share/fonts");
    roots.emplace_back("/usr/local/share/fonts");
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        roots.push_back(fs::path(home) / ".local/share/fonts");
    for (const fs::path& root : roots) {
        if (std::string found = FindInTree(root, fileStem); !found.empty()) return found;
    }
    return "";
}

Font::~Font() { ReleaseTextures(); }

Font::Font(Font&& other) noexcept { *this = std::move(other); }

Font& Font::operator=(Font&& other) noexcept {
    if (this == &other) return *this;
    ReleaseTextures();
    // The font data buffer moves without reallocating, so info_'s pointer into it stays valid.
    fontData_ = std::move(other.fontData_);
    info_ = other.info_;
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
    scratchIndices_ = std::move(other.scratchIndices_);
    scratchPlaced_ = std::move(other.scratchPlaced_);
    other.textures_.clear();
    other.Reset();
    return *this;
}

void Font::Reset() {
    ReleaseTextures();
    fontData_.clear();
    info_ = stbtt_fontinfo{};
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

bool Font::Load(const std::string& path, float pixelHeight) {
    Reset();
    if (!(pixelHeight > 0.0f && pixelHeight <= kMaxPixelHeight)) return false;

    std::vector<unsigned char> data;
    if (!ReadFile(path, data) || data.size() < 12) return false;
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    stbtt_fontinfo info{};
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) return false;

    std::vector<int> ascii;
    for (std::uint32_t cp = kFirstAscii; cp <= kLastAscii; ++cp) ascii.push_back(static_cast<int>(cp));
    // Only symbols the font really has, so a missing one falls back to '?' rather than to
    // the font's empty box glyph.
    std::vector<int> extras;
    for (std::uint32_t cp = 0xA0; cp <= 0xFF; ++cp) extras.push_back(static_cast<int>(cp));
    extras.insert(extras.end(), kSymbols.begin(), kSymbols.end());
    std::erase_if(extras, [&](int cp) { return stbtt_FindGlyphIndex(&info, cp) == 0; });

    const int oversample = pixelHeight <= kOversampleUpTo ? 2 : 1;
    const std::size_t glyphCount = ascii.size() + extras.size();
    std::vector<stbtt_packedchar> packed(glyphCount);
    std::array<stbtt_pack_range, 2> ranges{};
    ranges[0].font_size = pixelHeight;
    ranges[0].first_unicode_codepoint_in_range = static_cast<int>(kFirstAscii);
    ranges[0].num_chars = static_cast<int>(ascii.size());
    ranges[0].chardata_for_range = packed.data();
    ranges[1].font_size = pixelHeight;
    ranges[1].array_of_unicode_codepoints = extras.data();
    ranges[1].num_chars = static_cast<int>(extras.size());
    ranges[1].chardata_for_range = packed.data() + ascii.size();
    const int rangeCount = extras.empty() ? 1 : 2;

    // Start near the expected area and double until every glyph fits.
    const float cell = pixelHeight * static_cast<float>(oversample) + 2.0f;
    const float area = static_cast<float>(glyphCount) * cell * cell * 0.7f;
    int width = 64;
    int height = 64;
    while (static_cast<float>(width) * static_cast<float>(height) < area && width < kMaxAtlasSide) {
        if (width <= height) width *= 2; else height *= 2;
    }
    std::vector<unsigned char> coverage;
    for (;;) {
        coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        stbtt_pack_context pack{};
        if (!stbtt_PackBegin(&pack, coverage.data(), width, height, 0, 1, nullptr)) return false;
        stbtt_PackSetOversampling(&pack, static_cast<unsigned>(oversample), static_cast<unsigned>(oversample));
        const int ok = stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), rangeCount);
        stbtt_PackEnd(&pack);
        if (ok) break;
        if (width >= kMaxAtlasSide && height >= kMaxAtlasSide) return false;
        if (width <= height) width *= 2; else height *= 2;
    }

    glyphs_.reserve(glyphCount);
    for (std::size_t i = 0; i < glyphCount; ++i) {
        const auto cp = static_cast<std::uint32_t>(i < ascii.size() ? ascii[i] : extras[i - ascii.size()]);
        float penX = 0;
        float penY = 0;
        stbtt_aligned_quad q{};
        stbtt_GetPackedQuad(packed.data(), width, height, static_cast<int>(i), &penX, &penY, &q, 0);
        Glyph g;
        g.codepoint = cp;
        g.fontGlyphIndex = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        g.x0 = q.x0; g.y0 = q.y0; g.x1 = q.x1; g.y1 = q.y1;
        g.u0 = q.s0; g.v0 = q.t0; g.u1 = q.s1; g.v1 = q.t1;
        g.advance = packed[i].xadvance;
        glyphs_.push_back(g);
    }
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
        if (glyphs_[i].codepoint < 256) latin1Slots_[glyphs_[i].codepoint] = static_cast<std::int16_t>(i + 1);
        else otherGlyphsSorted_.push_back(glyphs_[i]);
    }
    std::sort(otherGlyphsSorted_.begin(), otherGlyphsSorted_.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    fallbackSlot_ = latin1Slots_['?'] - 1;

    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    fontData_ = std::move(data);
    info_ = info;   // its data pointer still points at the buffer now owned by fontData_
    scale_ = stbtt_ScaleForPixelHeight(&info_, pixelHeight);
    pixelHeight_ = pixelHeight;
    ascent_ = static_cast<float>(ascent) * scale_;
    descent_ = static_cast<float>(descent) * scale_;
    lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale_;
    hasKerning_ = info_.kern != 0 || info_.gpos != 0;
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
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_, left.fontGlyphIndex, right.fontGlyphIndex)) * scale_;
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
    const float baseline = ascent_;
    const Glyph* previous = nullptr;
    for (std::size_t i = 0; i < text.size();) {
        const Glyph* g = FindGlyph(NextCodepoint(text, i));
        if (g == nullptr) continue;
        if (previous != nullptr) penX += Kerning(*previous, *g);
        previous = g;
        if (g->x1 > g->x0 && g->y1 > g->y0) {   // spaces have no quad
            const SDL_Color white{255, 255, 255, 255};
            const float x0 = penX + g->x0;
            const float x1 = penX + g->x1;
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
    // White everywhere with the glyph coverage as alpha, so vertex colours tint it freely.
    std::vector<std::uint8_t> rgba(coverage_.size() * 4);
    for (std::size_t i = 0; i < coverage_.size(); ++i) {
        rgba[i * 4 + 0] = 255;
        rgba[i * 4 + 1] = 255;
        rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = coverage_[i];
    }
    SDL_UpdateTexture(texture, nullptr, rgba.data(), atlasWidth_ * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The atlas is oversampled, so it is always drawn minified and needs filtering.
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
    AppendQuadIndices(scratchIndices_, scratchVertices_.size() / 4);
    Submit(r, TextureFor(r), scratchVertices_, scratchIndices_, AlignedLeft(x, width, align), y, color,
           scratchPlaced_);
}

void TextLayout::Set(const Font* font, std::string_view text) {
    const std::uint64_t generation = font != nullptr ? font->Generation() : 0;
    if (layoutCount_ > 0 && font == font_ && generation == fontGeneration_ && text == text_) return;
    font_ = font;
    fontGeneration_ = generation;
    text_.assign(text);
    vertices_.clear();
    width_ = font != nullptr ? font->LayOut(text_, vertices_) : 0.0f;
    AppendQuadIndices(indices_, vertices_.size() / 4);
    placed_.reserve(vertices_.size());
    ++layoutCount_;
}

void TextLayout::Draw(SDL_Renderer* r, float x, float y, SDL_Color color, Font::Align align) const {
    // A font reloaded since Set has a new atlas; these texture coordinates would be garbage.
    if (font_ == nullptr || vertices_.empty() || font_->Generation() != fontGeneration_) return;
    Submit(r, font_->TextureFor(r), vertices_, indices_, AlignedLeft(x, width_, align), y, color, placed_);
}

}  // namespace engine
