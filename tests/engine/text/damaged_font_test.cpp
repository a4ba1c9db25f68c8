// A damaged font file, wherever the font lookup finds it (the user's own font folder
// included), is refused and the next file of the face is used; none of them takes the game down.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/font_library.h"
#include "font_files.h"
#include "support/temp_dir.h"

namespace {

using engine::FontFile;
using engine::FontLibrary;
using font_files::Bytes;
using font_files::Tables;

// Overwrites [from, from + count) with bytes from a fixed seed, so every run damages alike.
void Scramble(Bytes& font, std::size_t from, std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    const std::size_t end = std::min(font.size(), from + count);
    for (std::size_t i = from; i < end; ++i) font[i] = static_cast<unsigned char>(random() & 0xFF);
}

void ScrambleTable(Bytes& font, const char* tag, std::uint32_t seed) {
    const font_files::Table t = Tables(font).at(tag);
    Scramble(font, t.offset, t.length, seed);
}

void SetTableField(Bytes& font, const char* tag, std::size_t field, int size, std::uint32_t value) {
    font_files::PutBigEndian(font, Tables(font).at(tag).offset + field, size, value);
}

void SetRecord(Bytes& font, const char* tag, std::size_t field, std::uint32_t value) {
    font_files::PutBigEndian(font, Tables(font).at(tag).record + field, 4, value);
}

std::size_t DirectoryEnd(const Bytes& font) { return 12 + 16 * static_cast<std::size_t>(font_files::BigEndian(font, 4, 2)); }

enum class Outcome {
    Refused,          // unusable: the next file of the face is used
    ReadAsOriginal,   // FreeType reads past it and the face is whole: used as it is
};

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
    Outcome outcome = Outcome::Refused;
};

const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages = {
        {"empty file", [](Bytes& f) { f.clear(); }},
        {"text, not a font", [](Bytes& f) { f.assign({'H', 'o', 'l', 'e', ' ', '1', ':', ' ', 'p', 'a', 'r', ' ', '3', '\n'}); }},
        {"cut inside the header", [](Bytes& f) { f.resize(6); }},
        {"cut inside the table directory", [](Bytes& f) { f.resize(12 + 16 * 3 + 5); }},
        {"cut right after the table directory", [](Bytes& f) { f.resize(DirectoryEnd(f)); }},
        {"cut in the middle of the character map",
         [](Bytes& f) { f.resize(Tables(f).at("cmap").offset + Tables(f).at("cmap").length / 2); }},
        {"cut in the middle of the outlines",
         [](Bytes& f) { f.resize(Tables(f).at("glyf").offset + Tables(f).at("glyf").length / 2); }},
        {"cut before the glyph locations", [](Bytes& f) { f.resize(Tables(f).at("loca").offset); }},
        {"no tables in the directory", [](Bytes& f) { font_files::PutBigEndian(f, 4, 2, 0); }},
        // The records past the real directory are table data, not tables, and are passed over.
        {"more tables than the file holds", [](Bytes& f) { font_files::PutBigEndian(f, 4, 2, 0xFFFF); },
         Outcome::ReadAsOriginal},
        // Without a usable character map FreeType maps characters by the glyph names instead.
        {"character map past the end of the file",
         [](Bytes& f) { SetRecord(f, "cmap", 8, static_cast<std::uint32_t>(f.size()) + 1024); }, Outcome::ReadAsOriginal},
        {"random bytes over the character map", [](Bytes& f) { ScrambleTable(f, "cmap", 2); }, Outcome::ReadAsOriginal},
        {"character map and glyph names past the end of the file",
         [](Bytes& f) {
             SetRecord(f, "cmap", 8, static_cast<std::uint32_t>(f.size()) + 1024);
             SetRecord(f, "post", 8, static_cast<std::uint32_t>(f.size()) + 1024);
         }},
        {"random bytes over the character map and the glyph names",
         [](Bytes& f) {
             ScrambleTable(f, "cmap", 7);
             ScrambleTable(f, "post", 8);
         }},
        {"outlines of length zero", [](Bytes& f) { SetRecord(f, "glyf", 12, 0); }},
        {"every table twice as long",
         [](Bytes& f) {
             for (const auto& [tag, table] : Tables(f)) font_files::PutBigEndian(f, table.record + 12, 4, table.length * 2 + 4);
         }},
        {"glyph locations past the outlines",
         [](Bytes& f) {
             const font_files::Table loca = Tables(f).at("loca");
             std::fill_n(f.begin() + loca.offset, loca.length, 0xFF);
         }},
        {"glyph count of zero", [](Bytes& f) { SetTableField(f, "maxp", 4, 2, 0); }},
        {"zero units per em", [](Bytes& f) { SetTableField(f, "head", 18, 2, 0); }},
        // Sized by its line height, the face would be drawn thousands of pixels tall.
        {"a line two font units tall",
         [](Bytes& f) {
             SetTableField(f, "hhea", 4, 2, 1);
             SetTableField(f, "hhea", 6, 2, 0xFFFF);
         }},
        {"random bytes over the table directory", [](Bytes& f) { Scramble(f, 12, DirectoryEnd(f) - 12, 1); }},
        {"random bytes over the outlines", [](Bytes& f) { ScrambleTable(f, "glyf", 3); }},
        {"random bytes over the glyph locations", [](Bytes& f) { ScrambleTable(f, "loca", 4); }},
        {"random bytes over the horizontal metrics", [](Bytes& f) { ScrambleTable(f, "hmtx", 5); }},
        {"random bytes over the font header", [](Bytes& f) { ScrambleTable(f, "head", 6); }},
    };
    return damages;
}

class DamagedFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        good_ = font_files::Installed("DejaVuSans");
        if (good_.empty()) GTEST_SKIP() << "DejaVu fonts are not installed";
        original_ = font_files::Read(good_);
        ASSERT_GT(original_.size(), 1000u);
        ASSERT_TRUE(reference_.Load(good_, 24));
    }

    std::string good_;
    Bytes original_;
    engine::Font reference_;
    testing_support::TempDir fonts_;   // stands in for a font folder the lookup reads
};

TEST_F(DamagedFontTest, EachUnusableOneIsRefusedAndTheNextFileOfTheFaceIsUsed) {
    int n = 0;
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        Bytes bytes = original_;
        damage.apply(bytes);
        const std::string path = fonts_.File("DejaVuSans-" + std::to_string(++n) + ".ttf");
        font_files::Write(path, bytes);
        const bool refused = damage.outcome == Outcome::Refused;

        engine::Font direct;
        std::string whyNot;
        EXPECT_EQ(direct.Load(path, 24, &whyNot), !refused);
        EXPECT_EQ(whyNot.empty(), !refused);

        // The damaged copy first, as when it sits in the user's folder and fontconfig prefers it.
        font_files::LogCapture log;
        const std::string face = font_files::FreshFace(damage.name);
        ASSERT_TRUE(FontLibrary::UseFiles(face, {FontFile{path}, FontFile{good_}}));
        const engine::Font* font = FontLibrary::Get(face, 24);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->Path(), refused ? good_ : path);
        // Either way the text is set exactly as with the undamaged font.
        for (const char* text : {"Hole in one!", "AVATAR", "\xC3\x97 \xE2\x86\x92 \xE2\x98\x85"}) {
            EXPECT_FLOAT_EQ(font->MeasureWidth(text), reference_.MeasureWidth(text)) << text;
        }
        EXPECT_EQ(log.Count(path), refused ? 1 : 0) << "a refused file is named in the log";

        // Looking the face up among the damaged file and a good one gives the good one too.
        std::vector<std::string> found;
        for (const FontFile& f : engine::FindFontFiles("DejaVuSans", {path, good_})) found.push_back(f.path);
        EXPECT_NE(std::find(found.begin(), found.end(), good_), found.end());
    }
}

TEST_F(DamagedFontTest, NoCutOrScrambledStretchCrashesTheLookupOrTheFont) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 40, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    std::vector<Bytes> variants;
    constexpr int kCuts = 32;
    for (int k = 0; k <= kCuts; ++k) {
        variants.emplace_back(original_.begin(), original_.begin() + static_cast<std::ptrdiff_t>(original_.size() * k / kCuts));
    }
    for (std::uint32_t seed = 0; seed < 24; ++seed) {
        Bytes bytes = original_;
        const std::size_t at = std::mt19937(seed)() % bytes.size();
        Scramble(bytes, at, 4096, seed);
        variants.push_back(std::move(bytes));
    }
    int refused = 0;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        SCOPED_TRACE("variant " + std::to_string(i) + " of " + std::to_string(variants[i].size()) + " bytes");
        const std::string path = fonts_.File("Variant" + std::to_string(i) + ".ttf");
        font_files::Write(path, variants[i]);
        engine::FindFontFiles("DejaVuSans", {path});
        engine::Font font;
        if (!font.Load(path, 20)) {
            ++refused;
            continue;
        }
        // Damage FreeType lets through (a stretch of an unused table, a cut-off name table)
        // must still give a font that sets and draws ASCII.
        EXPECT_GT(font.MeasureWidth("Par 3"), 0.0f);
        font.Draw(renderer, "Par 3 \xE2\x98\x85 120 yd", 4, 4, SDL_Color{255, 255, 255, 255});
        font.ReleaseTextures();
    }
    EXPECT_GT(refused, 0);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
