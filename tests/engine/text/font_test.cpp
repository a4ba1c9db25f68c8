/*
 * Checks how engine::Font loads, measures and draws text, and how engine::TextLayout keeps a
 * laid-out string, by rendering into an in-memory SDL surface and reading the pixels back. The
 * FontTest fixture loads one 24-pixel font for the whole suite and gives each test its own canvas.
 * Atlas textures belong to a renderer, so a font that outlives a canvas has to release its texture
 * before that canvas goes. Expected values come mostly from comparing one measurement, counter or
 * pixel dump with another, not from stored images.
 */
#include "engine/text/font.h"
#include "engine/text/font_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::Font;
using engine::TextLayout;

// Text has to land inside these bounds to be seen by LitBox: a 24-pixel line drawn at y 30, the
// lowest used here, ends near row 54 of 60.
constexpr int kCanvasW = 200;
constexpr int kCanvasH = 60;
constexpr SDL_Color kRed{255, 0, 0, 255};

// Both ends count, so a single lit pixel has left equal to right, and a width is right - left + 1.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;   // inclusive pixel bounds
};

// A headless canvas, the way the game renders without a window.
class Canvas {
public:
    Canvas() {
        // RGBA32 names a byte order, not a packed integer layout, so byte 0 is red on little- and
        // big-endian machines alike.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kCanvasW, kCanvasH, 32, SDL_PIXELFORMAT_RGBA32);
        // The software renderer draws straight into the surface, which therefore has to outlive
        // it.
        renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        Clear();
    }
    ~Canvas() {
        // Renderer first: it still refers to the surface freed on the next step.
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
    }
    // A copy would destroy the same renderer and surface a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }

    // Opaque black is what LitBox takes for "nothing drawn". Blending over it also leaves colour
    // times coverage in each channel, which the alpha and atlas tests read directly.
    void Clear() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }

    // RGBA bytes, row by row.
    std::vector<std::uint8_t> Pixels() const {
        // The cast comes first so that the whole product is computed in size_t.
        std::vector<std::uint8_t> out(static_cast<std::size_t>(kCanvasW) * kCanvasH * 4);
        // The pitch is exactly one row of pixels, without padding, so pixel (x, y) starts at byte
        // (y * kCanvasW + x) * 4.
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), kCanvasW * 4);
        return out;
    }

    // Bounds of every pixel that is not background black; nullopt when nothing was drawn.
    std::optional<Box> LitBox() const {
        const auto px = Pixels();
        std::optional<Box> box;
        for (int y = 0; y < kCanvasH; ++y) {
            for (int x = 0; x < kCanvasW; ++x) {
                const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kCanvasW + x) * 4];
                // Alpha is left out of the test because the cleared background is itself opaque.
                if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
                // The first lit pixel seeds a one-pixel box and later ones widen it: lit pixels at
                // (12, 5) and then (9, 7) give left 9, top 5, right 12, bottom 7.
                if (!box) box = Box{x, y, x, y};
                box->left = std::min(box->left, x);
                box->right = std::max(box->right, x);
                box->top = std::min(box->top, y);
                box->bottom = std::max(box->bottom, y);
            }
        }
        return box;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

std::string DejaVuSansPath() { return engine::FindSystemFont("DejaVuSans"); }

// The process id keeps test runs going on at the same time out of each other's files, and
// remove_all clears whatever an earlier process with the same id left behind.
fs::path ScratchDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("fairway_font_test_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// One way for Font::Load to fail; name only labels the failure message.
struct BadLoad {
    const char* name;
    std::string path;
    float pixelHeight;
};

TEST(FontLoadTest, BadInputsFailAndLeaveTheFontUnusableButHarmless) {
    const fs::path dir = ScratchDir("bad");
    const fs::path garbage = dir / "garbage.ttf";
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // closed before Load opens the file.
    std::ofstream(garbage) << "this is not a font file, just some text";
    const fs::path empty = dir / "empty.ttf";
    // Opening for output is enough to create a zero-length file. The braces matter: with
    // parentheses this would declare a variable called empty instead of making a temporary.
    std::ofstream{empty};
    const std::string realFont = DejaVuSansPath();

    std::vector<BadLoad> cases = {
        {"missing file", (dir / "nope.ttf").string(), 20.0f},
        {"garbage file", garbage.string(), 20.0f},
        {"empty file", empty.string(), 20.0f},
        {"directory", dir.string(), 20.0f},
    };
    // These cases pair a good file with a bad height, so only the height can make Load fail. The
    // file cases above need no installed font and run everywhere.
    if (!realFont.empty()) {
        cases.push_back({"zero height", realFont, 0.0f});
        cases.push_back({"negative height", realFont, -12.0f});
        cases.push_back({"taller than one atlas holds", realFont, 4096.0f});
    }
    // One canvas serves all cases without clearing, since each draw is expected to leave it black.
    Canvas canvas;
    for (const BadLoad& c : cases) {
        SCOPED_TRACE(c.name);
        Font font;
        EXPECT_FALSE(font.Load(c.path, c.pixelHeight));
        EXPECT_FALSE(font.Loaded());
        EXPECT_EQ(font.MeasureWidth("Hello"), 0.0f);
        font.Draw(canvas.Renderer(), "Hello", 10, 10, kRed);
        EXPECT_FALSE(canvas.LitBox().has_value());
    }
    fs::remove_all(dir);
}

// A failed Load does not fall back to the font that was there before: the old glyphs go, and text
// measures zero.
TEST(FontLoadTest, FailedReloadUnloadsAPreviouslyGoodFont) {
    const std::string path = DejaVuSansPath();
    if (path.empty()) GTEST_SKIP() << "DejaVu fonts are not installed";
    Font font;
    ASSERT_TRUE(font.Load(path, 16.0f));
    EXPECT_TRUE(font.Loaded());
    EXPECT_FALSE(font.Load("/nonexistent/font.ttf", 16.0f));
    EXPECT_FALSE(font.Loaded());
    EXPECT_EQ(font.MeasureWidth("Hello"), 0.0f);
}

// Shares one font across its tests, because loading bakes glyphs. The font is not frozen, though:
// measuring or drawing a new character can bake more, so a test should not count on a particular
// atlas size or glyph count at its start.
class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string path = DejaVuSansPath();
        if (path.empty()) return;
        font_ = std::make_unique<Font>();
        // A failed load drops the font again, so a null font_ is all that SetUp has to look for.
        if (!font_->Load(path, 24.0f)) font_.reset();
    }
    static void TearDownTestSuite() { font_.reset(); }

    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so the bodies can dereference font_
        // without a check.
        if (!font_) GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    // The shared font outlives each test's canvas, so its texture for that canvas goes first.
    void TearDown() override {
        // GoogleTest calls TearDown even after SetUp has skipped, hence the null check. canvas_ is
        // a member and is still alive at this point.
        if (font_) font_->ReleaseTexture(canvas_.Renderer());
    }

    const Font& font() const { return *font_; }
    Font& mutableFont() { return *font_; }

    static std::unique_ptr<Font> font_;
    Canvas canvas_;
};

std::unique_ptr<Font> FontTest::font_;

TEST_F(FontTest, MetricsFollowThePixelHeight) {
    EXPECT_FLOAT_EQ(font().PixelHeight(), 24.0f);
    EXPECT_GT(font().Ascent(), 0.5f * 24.0f);
    EXPECT_LT(font().Ascent(), font().LineHeight());
    // Descent is measured from the baseline with up as positive, so it lies below zero.
    EXPECT_LT(font().Descent(), 0.0f);
    EXPECT_NEAR(font().LineHeight(), 24.0f, 3.0f);

    Font bigger;
    ASSERT_TRUE(bigger.Load(DejaVuSansPath(), 48.0f));
    // Twice the pixel height should give twice the width; the tolerance leaves room for rounding
    // at either size.
    EXPECT_NEAR(bigger.MeasureWidth("Endless Fairway"), 2.0f * font().MeasureWidth("Endless Fairway"), 2.0f);
    EXPECT_NEAR(bigger.Ascent(), 2.0f * font().Ascent(), 0.5f);
}

TEST_F(FontTest, WidthGrowsWithTextAndEmptyTextIsZero) {
    EXPECT_EQ(font().MeasureWidth(""), 0.0f);
    const std::string text = "Hello, golfer";
    float previous = 0.0f;
    // Each prefix must be strictly wider than the last, including the one that ends in the space
    // after the comma, so trailing spaces have to count.
    for (std::size_t n = 1; n <= text.size(); ++n) {
        const float width = font().MeasureWidth(text.substr(0, n));
        EXPECT_GT(width, previous) << "prefix of " << n;
        previous = width;
    }
    EXPECT_GT(font().MeasureWidth("  "), font().MeasureWidth(" "));   // spaces take room too
    // Kerning pulls A and V together.
    EXPECT_LT(font().MeasureWidth("AV"), font().MeasureWidth("A") + font().MeasureWidth("V"));
}

TEST_F(FontTest, NonAsciiTextIsDecodedAsUtf8) {
    // Each of these is one glyph, so it must be narrower than its bytes read as Latin-1 would be.
    for (const char* symbol : {"\xC3\x97" /* × */, "\xE2\x80\xA2" /* • */, "\xE2\x98\x85" /* ★ */,
                               "\xE2\x86\x92" /* → */, "\xC3\xBC" /* ü */}) {
        SCOPED_TRACE(symbol);
        const float width = font().MeasureWidth(symbol);
        EXPECT_GT(width, 0.0f);
        EXPECT_LT(width, font().MeasureWidth("MM"));
    }
    // Characters the atlas lacks and broken UTF-8 show as a question mark.
    EXPECT_FLOAT_EQ(font().MeasureWidth("\xE4\xB8\xAD" /* 中 */), font().MeasureWidth("?"));
    // The first two bytes of the three-byte star above: a cut-off sequence becomes one question
    // mark, not one for each byte.
    EXPECT_FLOAT_EQ(font().MeasureWidth("\xE2\x98"), font().MeasureWidth("?"));
    // The byte 0xFF cannot occur anywhere in valid UTF-8.
    EXPECT_FLOAT_EQ(font().MeasureWidth("\xFF"), font().MeasureWidth("?"));
    // Control characters take no room.
    EXPECT_FLOAT_EQ(font().MeasureWidth("a\tb\r"), font().MeasureWidth("ab"));
}

TEST_F(FontTest, HelloIsDrawnInsideItsBoxInTheRequestedColour) {
    const float x = 20.0f;
    const float y = 10.0f;
    font().Draw(canvas_.Renderer(), "Hello", x, y, kRed);
    const auto box = canvas_.LitBox();
    ASSERT_TRUE(box.has_value());

    const float width = font().MeasureWidth("Hello");
    // One pixel of slack on each side allows for anti-aliased edges and for dropping the fraction
    // in the cast.
    EXPECT_GE(box->left, static_cast<int>(x) - 1);
    EXPECT_LE(box->right, static_cast<int>(x + width) + 1);
    EXPECT_GE(box->top, static_cast<int>(y) - 1);
    // "Hello" has no descenders, so ink ends on the baseline.
    EXPECT_NEAR(box->bottom, y + font().Ascent(), 1.5f);
    EXPECT_GT(box->right - box->left, 0.8f * width);
    // Capitals reach most of the way up to the ascent line.
    EXPECT_LT(box->top, y + 0.35f * font().Ascent());

    int lit = 0;
    int partial = 0;
    const auto px = canvas_.Pixels();
    for (std::size_t i = 0; i < px.size(); i += 4) {
        if (px[i] == 0 && px[i + 1] == 0 && px[i + 2] == 0) continue;
        ++lit;
        // Red over black may only change the red channel; anything in green or blue means the
        // colour was not applied to the glyphs.
        EXPECT_EQ(px[i + 1], 0);
        EXPECT_EQ(px[i + 2], 0);
        // Red below 200 counts as a partly covered edge pixel, since full coverage gives about
        // 255.
        if (px[i] < 200) ++partial;
    }
    const int boxArea = (box->right - box->left + 1) * (box->bottom - box->top + 1);
    EXPECT_LT(lit, boxArea / 2) << "glyph quads drawn solid: is the atlas alpha-blended?";
    EXPECT_GT(partial, 0) << "no anti-aliased edges";
}

TEST_F(FontTest, EachGlyphIsDrawnTexelForPixelFromTheAtlas) {
    // The whole atlas copied onto a black canvas of its size: every texel's coverage as grey.
    const int atlasW = font().AtlasWidth();
    const int atlasH = font().AtlasHeight();
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, atlasW, atlasH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(sheet, nullptr);
    SDL_Renderer* sheetRenderer = SDL_CreateSoftwareRenderer(sheet);
    ASSERT_NE(sheetRenderer, nullptr);
    SDL_SetRenderDrawColor(sheetRenderer, 0, 0, 0, 255);
    SDL_RenderClear(sheetRenderer);
    // Source and target are the same size, so each texel lands on one pixel. The copy is taken
    // before the text is drawn, so the text must use only characters that are baked by now; it
    // keeps to printable ASCII.
    SDL_RenderCopy(sheetRenderer, font().TextureFor(sheetRenderer), nullptr, nullptr);
    std::vector<std::uint8_t> atlas(static_cast<std::size_t>(atlasW) * atlasH * 4);
    SDL_RenderReadPixels(sheetRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, atlas.data(), atlasW * 4);
    // The texture goes while its renderer still exists, because the shared font lives on after
    // both.
    mutableFont().ReleaseTexture(sheetRenderer);
    SDL_DestroyRenderer(sheetRenderer);
    SDL_FreeSurface(sheet);

    // Letters with stems, bowls and diagonals: a doubled or dropped row or column shows in any.
    const char* text = "Hamburg 0@8%";
    // Whole-number origins keep the glyphs on the pixel grid, which the comparison below depends
    // on.
    const int left = 7;
    const int top = 9;
    font().Draw(canvas_.Renderer(), text, left, top, SDL_Color{255, 255, 255, 255});
    const auto drawn = canvas_.Pixels();
    std::vector<SDL_Vertex> quads;
    // LayOut gives positions relative to the text's origin, so left and top are added again when
    // looking up canvas pixels.
    font().LayOut(text, quads);
    ASSERT_FALSE(quads.empty());
    // Four vertices make one glyph, so quads start at 0, 4, 8 and so on.
    for (std::size_t q = 0; q + 3 < quads.size(); q += 4) {
        SCOPED_TRACE("glyph quad " + std::to_string(q / 4));
        const SDL_Vertex& a = quads[q];
        // The first and fourth vertices are opposite corners, top left and bottom right, which is
        // enough to get the size and the atlas area.
        const SDL_Vertex& b = quads[q + 3];
        const int w = static_cast<int>(b.position.x - a.position.x);
        const int h = static_cast<int>(b.position.y - a.position.y);
        // Texture coordinates run from 0 to 1, so scaling by the atlas size gives texels. Rounding
        // matters: a product of 36.9999 has to become 37, where a plain cast would give 36.
        const int u = static_cast<int>(std::lround(a.tex_coord.x * atlasW));
        const int v = static_cast<int>(std::lround(a.tex_coord.y * atlasH));
        // Baked at the size drawn: as many texels as pixels, on whole pixels.
        EXPECT_EQ(std::lround(b.tex_coord.x * atlasW) - u, w);
        EXPECT_EQ(std::lround(b.tex_coord.y * atlasH) - v, h);
        EXPECT_EQ(a.position.x, std::round(a.position.x));
        EXPECT_EQ(a.position.y, std::round(a.position.y));
        // Counted and checked once per glyph, so a shifted glyph gives one failure instead of one
        // for each pixel.
        int mismatches = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int px = left + static_cast<int>(a.position.x) + x;
                const int py = top + static_cast<int>(a.position.y) + y;
                // Parts that fall outside the canvas were clipped and have nothing to compare.
                if (px < 0 || py < 0 || px >= kCanvasW || py >= kCanvasH) continue;
                // White over black makes all three channels equal, so reading red alone is enough
                // on both sides.
                const std::uint8_t texel = atlas[(static_cast<std::size_t>(v + y) * atlasW + u + x) * 4];
                const std::uint8_t pixel = drawn[(static_cast<std::size_t>(py) * kCanvasW + px) * 4];
                // Neighbouring glyphs may overlap a little, so a pixel may only gain ink.
                if (pixel < texel) ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(FontTest, ColourAlphaFadesTheText) {
    // Clears, draws and returns the highest red value, which is found where a glyph covers a pixel
    // fully and so shows the colour's alpha without edge effects.
    auto brightest = [&](SDL_Color color) {
        canvas_.Clear();
        font().Draw(canvas_.Renderer(), "Hello", 20, 10, color);
        int maxRed = 0;
        const auto px = canvas_.Pixels();
        for (std::size_t i = 0; i < px.size(); i += 4) maxRed = std::max<int>(maxRed, px[i]);
        return maxRed;
    };
    EXPECT_GE(brightest(kRed), 250);
    // Full coverage at alpha 128 over black gives 255 * 128 / 255 = 128; the margin of 6 covers
    // rounding in the blend.
    EXPECT_NEAR(brightest(SDL_Color{255, 0, 0, 128}), 128, 6);
    EXPECT_EQ(brightest(SDL_Color{255, 0, 0, 0}), 0);
}

TEST_F(FontTest, AlignmentShiftsTheDrawnBoxByTheTextWidth) {
    const float anchor = 100.0f;
    const float width = font().MeasureWidth("Hello");
    font().Draw(canvas_.Renderer(), "Hello", anchor, 10, kRed, Font::Align::Left);
    const auto leftBox = canvas_.LitBox();
    ASSERT_TRUE(leftBox.has_value());

    struct Case {
        Font::Align align;
        float shift;
    };
    // The anchor stays put while the text moves left: at a width of 60, centred text starts 30
    // pixels before the left-aligned text and right-aligned text 60 before it.
    for (const Case& c : {Case{Font::Align::Center, width * 0.5f}, Case{Font::Align::Right, width}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        canvas_.Clear();
        font().Draw(canvas_.Renderer(), "Hello", anchor, 10, kRed, c.align);
        const auto box = canvas_.LitBox();
        ASSERT_TRUE(box.has_value());
        EXPECT_NEAR(box->left, leftBox->left - c.shift, 1.0f);
        EXPECT_NEAR(box->right, leftBox->right - c.shift, 1.0f);
        // Alignment is horizontal only, so the rows must match exactly.
        EXPECT_EQ(box->top, leftBox->top);
        EXPECT_EQ(box->bottom, leftBox->bottom);
    }
}

TEST_F(FontTest, EachRendererGetsItsOwnAtlasTexture) {
    Canvas other;
    SDL_Texture* first = font().TextureFor(canvas_.Renderer());
    SDL_Texture* second = font().TextureFor(other.Renderer());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(font().TextureFor(canvas_.Renderer()), first);   // kept, not recreated per draw

    // Drawing on either canvas works, and after a release the texture is simply made again.
    mutableFont().ReleaseTexture(other.Renderer());
    font().Draw(other.Renderer(), "Hi", 10, 10, kRed);
    font().Draw(canvas_.Renderer(), "Hi", 10, 10, kRed);
    EXPECT_TRUE(other.LitBox().has_value());
    EXPECT_TRUE(canvas_.LitBox().has_value());
    // TearDown releases the texture for canvas_ alone, so the one for this local canvas has to go
    // here, before the canvas is destroyed.
    mutableFont().ReleaseTexture(other.Renderer());
}

TEST_F(FontTest, MovedFontKeepsWorking) {
    // A font of its own, since moving from the shared one would leave it unloaded for the tests
    // that follow.
    Font original;
    ASSERT_TRUE(original.Load(DejaVuSansPath(), 24.0f));
    const float kerned = original.MeasureWidth("AVATAR");
    // Drawing before the move means the font already holds a texture for this canvas when it
    // changes hands.
    original.Draw(canvas_.Renderer(), "AVATAR", 10, 10, kRed);
    const auto expected = canvas_.Pixels();

    Font moved(std::move(original));
    EXPECT_FALSE(original.Loaded());
    Font assigned;
    // Goes through move assignment as well as the move constructor, so the final font has been
    // moved twice.
    assigned = std::move(moved);
    EXPECT_FLOAT_EQ(assigned.MeasureWidth("AVATAR"), kerned);   // kerning reads the moved font data
    canvas_.Clear();
    assigned.Draw(canvas_.Renderer(), "AVATAR", 10, 10, kRed);
    EXPECT_EQ(canvas_.Pixels(), expected);
}

TEST_F(FontTest, TextLayoutDrawsExactlyLikeTheFont) {
    for (Font::Align align : {Font::Align::Left, Font::Align::Center, Font::Align::Right}) {
        SCOPED_TRACE(static_cast<int>(align));
        canvas_.Clear();
        // Font::Draw sets the reference picture; the layout must then match it byte for byte,
        // including the bullet, which takes three bytes in UTF-8.
        font().Draw(canvas_.Renderer(), "Par 4 \xE2\x80\xA2 312 yd", 100, 20, SDL_Color{40, 200, 90, 255}, align);
        const auto direct = canvas_.Pixels();

        TextLayout layout;
        layout.Set(&font(), "Par 4 \xE2\x80\xA2 312 yd");
        EXPECT_FLOAT_EQ(layout.Width(), font().MeasureWidth("Par 4 \xE2\x80\xA2 312 yd"));
        canvas_.Clear();
        layout.Draw(canvas_.Renderer(), 100, 20, SDL_Color{40, 200, 90, 255}, align);
        EXPECT_EQ(canvas_.Pixels(), direct);
    }
}

TEST_F(FontTest, TextLayoutRelaysOutOnlyWhenTextOrFontChanges) {
    Font other;
    ASSERT_TRUE(other.Load(DejaVuSansPath(), 12.0f));

    TextLayout layout;
    EXPECT_EQ(layout.LayoutCount(), 0);
    layout.Set(&font(), "Strokes: 3");
    EXPECT_EQ(layout.LayoutCount(), 1);
    EXPECT_EQ(layout.Text(), "Strokes: 3");

    // Setting the same text again, and drawing anywhere in any colour, keeps the layout.
    for (int frame = 0; frame < 5; ++frame) {
        // A caller may call Set on every frame: with the same font and text it leaves the layout
        // as it is.
        layout.Set(&font(), "Strokes: 3");
        layout.Draw(canvas_.Renderer(), 10.0f + frame, 10, kRed, Font::Align::Left);
        layout.Draw(canvas_.Renderer(), 150, 30, SDL_Color{0, 0, 255, 100}, Font::Align::Right);
    }
    EXPECT_EQ(layout.LayoutCount(), 1);

    layout.Set(&font(), "Strokes: 4");
    EXPECT_EQ(layout.LayoutCount(), 2);
    // Same text, other font: the text alone does not decide whether a layout is still good.
    layout.Set(&other, "Strokes: 4");
    EXPECT_EQ(layout.LayoutCount(), 3);
    EXPECT_FLOAT_EQ(layout.Width(), other.MeasureWidth("Strokes: 4"));

    // Reloading the font at another size changes its glyphs under the same pointer.
    ASSERT_TRUE(other.Load(DejaVuSansPath(), 30.0f));
    // Comparing font pointers would miss the reload, as the address is unchanged; the layout has
    // to notice that the font's contents are new.
    layout.Set(&other, "Strokes: 4");
    EXPECT_EQ(layout.LayoutCount(), 4);
    EXPECT_FLOAT_EQ(layout.Width(), other.MeasureWidth("Strokes: 4"));

    // Going to empty text is a change like any other and counts as a layout.
    layout.Set(&other, "");
    EXPECT_EQ(layout.LayoutCount(), 5);
    EXPECT_EQ(layout.Width(), 0.0f);
}

TEST_F(FontTest, TextLayoutDrawsNothingWithAStaleFont) {
    Font reloadable;
    ASSERT_TRUE(reloadable.Load(DejaVuSansPath(), 20.0f));
    TextLayout layout;
    layout.Set(&reloadable, "Hole 7");
    // No Set follows this reload, so Draw itself has to see that the stored quads no longer fit
    // the font.
    ASSERT_TRUE(reloadable.Load(DejaVuSansPath(), 40.0f));
    // Its texture coordinates belong to the old atlas; drawing them would show garbage.
    layout.Draw(canvas_.Renderer(), 10, 10, kRed, Font::Align::Left);
    EXPECT_FALSE(canvas_.LitBox().has_value());
}

}  // namespace

// Glyphs are baked as texts first need them: a second size of a face starts with next to none,
// takes any character the face has (Cyrillic here, as a translation would bring), and draws a
// text the same before and after its atlas has grown to take many more.
TEST_F(FontTest, GlyphsAreBakedWhenFirstNeededAndTheAtlasGrowsUnderLaidOutText) {
    // Both fonts below share this one open face, which is what makes one of them its first size
    // and the other a later one.
    std::shared_ptr<engine::Typeface> face = engine::Typeface::Open(DejaVuSansPath());
    ASSERT_NE(face, nullptr);
    Font first, second;
    ASSERT_TRUE(first.Load(face, 20.0f));
    ASSERT_TRUE(second.Load(face, 31.0f));
    // Printable ASCII runs from 0x20 to 0x7E, which is 95 characters.
    EXPECT_GE(first.BakedGlyphs(), 95) << "the face's first size bakes and checks printable ASCII";
    EXPECT_LE(second.BakedGlyphs(), 2) << "a later size starts with the fallback alone";

    const int before = second.BakedGlyphs();
    const float cyrillic = second.MeasureWidth("\xD0\x96\xD0\xB4");  // Жд
    EXPECT_EQ(second.BakedGlyphs(), before + 2);
    EXPECT_NE(cyrillic, second.MeasureWidth("??")) << "drawn as the face's own glyphs, not as '?'";
    second.MeasureWidth("\xD0\x96\xD0\xB4");
    EXPECT_EQ(second.BakedGlyphs(), before + 2) << "each glyph is baked once";

    const char* text = "Par 4 \xD0\x96";
    TextLayout layout;
    layout.Set(&second, text);
    canvas_.Clear();
    layout.Draw(canvas_.Renderer(), 10, 10, SDL_Color{255, 255, 255, 255});
    // Picture, generation and height are recorded after Set and Draw, because laying out the text
    // can itself bake glyphs.
    const auto drawn = canvas_.Pixels();
    const std::uint64_t generation = second.Generation();
    const int height = second.AtlasHeight();
    std::string many;  // the rest of Cyrillic and Greek, one character after another
    // Two runs of 48 characters, U+0410 to U+043F and U+0391 to U+03C0, meant to be more than the
    // small atlas can hold.
    for (std::uint32_t cp : {0x0410u, 0x0391u})
        for (std::uint32_t c = cp; c < cp + 48; ++c) {
            // Builds two-byte UTF-8, which fits code points from 0x80 to 0x7FF: U+0410 gives 0xC0
            // | 0x10 = 0xD0 and then 0x80 | 0x10 = 0x90.
            many.push_back(static_cast<char>(0xC0 | (c >> 6)));
            many.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    second.MeasureWidth(many);
    // Without growth the checks below would prove nothing, so the test stops here if the height is
    // unchanged.
    ASSERT_GT(second.AtlasHeight(), height) << "the atlas grew";
    EXPECT_NE(second.Generation(), generation) << "which moves every texture coordinate";
    const int layouts = layout.LayoutCount();
    layout.Set(&second, text);
    EXPECT_EQ(layout.LayoutCount(), layouts + 1) << "laid out again for the grown atlas";
    canvas_.Clear();
    layout.Draw(canvas_.Renderer(), 10, 10, SDL_Color{255, 255, 255, 255});
    EXPECT_EQ(canvas_.Pixels(), drawn);
    // TearDown knows only the shared font, so this local one gives up its texture for the canvas
    // itself.
    second.ReleaseTexture(canvas_.Renderer());
}
