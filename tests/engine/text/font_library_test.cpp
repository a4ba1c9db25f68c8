#include "engine/text/font_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "font_files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::FindFontFiles;
using engine::FontFile;
using engine::FontLibrary;
using font_files::Installed;
using font_files::LogCapture;

std::vector<std::string> FileNames(const std::vector<FontFile>& files) {
    std::vector<std::string> names;
    for (const FontFile& f : files) names.push_back(fs::path(f.path).filename().string());
    return names;
}

std::vector<std::string> Paths(const std::vector<FontFile>& files) {
    std::vector<std::string> paths;
    for (const FontFile& f : files) paths.push_back(f.path);
    return paths;
}

TEST(FindFontFilesTest, EachFaceIsFoundByFamilyAndStyle) {
    if (Installed("DejaVuSans").empty()) GTEST_SKIP() << "DejaVu fonts are not installed";
    struct Case {
        const char* face;
        const char* file;
    };
    // All from fonts-dejavu-core. Every file given must be the face asked for: another
    // weight, width or family is not a copy of it.
    for (const Case& c : {Case{"DejaVuSans", "DejaVuSans.ttf"}, Case{"DejaVuSans-Bold", "DejaVuSans-Bold.ttf"},
                          Case{"DejaVu Sans-Bold", "DejaVuSans-Bold.ttf"}, Case{"dejavusans-bold", "DejaVuSans-Bold.ttf"},
                          Case{"DejaVuSansMono", "DejaVuSansMono.ttf"}, Case{"DejaVuSerif-Bold", "DejaVuSerif-Bold.ttf"}}) {
        SCOPED_TRACE(c.face);
        const std::vector<FontFile> files = FindFontFiles(c.face);
        ASSERT_FALSE(files.empty());
        for (const std::string& name : FileNames(files)) EXPECT_EQ(name, c.file);
        EXPECT_TRUE(fs::is_regular_file(files.front().path));
        EXPECT_EQ(engine::FindSystemFont(c.face), files.front().path);
    }
}

TEST(FindFontFilesTest, UnknownOrPartialNamesFindNothing) {
    // fontconfig always matches something; a stand-in from another family is not the face.
    for (const char* face : {"NoSuchFontFamily-Regular", "NoSuchFontFamily", "", "DejaVu", "Sans", "-Bold"}) {
        SCOPED_TRACE(face);
        EXPECT_TRUE(FindFontFiles(face).empty());
        EXPECT_EQ(engine::FindSystemFont(face), "");
    }
}

TEST(FindFontFilesTest, AmongGivenFilesOnlyThoseCountAndEveryCopyOfTheFaceIsOffered) {
    const std::string regular = Installed("DejaVuSans");
    const std::string bold = Installed("DejaVuSans-Bold");
    if (regular.empty() || bold.empty()) GTEST_SKIP() << "DejaVu fonts are not installed";
    testing_support::TempDir dir;
    const std::string boldCopy = dir.File("MyBold.ttf");
    const std::string regularCopy = dir.File("MyRegular.ttf");
    fs::copy_file(bold, boldCopy);
    fs::copy_file(regular, regularCopy);
    const std::vector<std::string> installed = {regularCopy, boldCopy, bold};

    std::vector<std::string> bolds = Paths(FindFontFiles("DejaVuSans-Bold", installed));
    std::sort(bolds.begin(), bolds.end());
    std::vector<std::string> expected = {boldCopy, bold};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(bolds, expected);
    EXPECT_EQ(Paths(FindFontFiles("DejaVuSans", installed)), std::vector<std::string>{regularCopy});
    // Installed on the system but not among the files: not found.
    EXPECT_TRUE(FindFontFiles("DejaVuSerif", installed).empty());
    // A family without the style asked for still draws, in its closest face.
    EXPECT_EQ(Paths(FindFontFiles("DejaVuSans-Bold", {regularCopy})), std::vector<std::string>{regularCopy});
    EXPECT_TRUE(FindFontFiles("DejaVuSans", {}).empty());
}

TEST(FontLibraryTest, OneReadOfTheFileServesEverySize) {
    const std::string regular = Installed("DejaVuSans");
    if (regular.empty()) GTEST_SKIP() << "DejaVu fonts are not installed";
    testing_support::TempDir dir;
    const std::string copy = dir.File("Sizes.ttf");
    fs::copy_file(regular, copy);
    const std::string face = font_files::FreshFace("Sizes");
    ASSERT_TRUE(FontLibrary::UseFiles(face, {FontFile{copy}}));

    const engine::Font* small = FontLibrary::Get(face, 18);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->Path(), copy);
    EXPECT_EQ(FontLibrary::Get(face, 18), small);   // kept, not baked again
    // The file was read once: with it gone, more sizes still come from what was read.
    fs::remove(copy);
    for (float size : {30.0f, 72.0f}) {
        SCOPED_TRACE(size);
        const engine::Font* font = FontLibrary::Get(face, size);
        ASSERT_NE(font, nullptr);
        EXPECT_FLOAT_EQ(font->PixelHeight(), size);
        EXPECT_NEAR(font->MeasureWidth("Fairway"), small->MeasureWidth("Fairway") * size / 18.0f, 1.0f);
    }
    // The files of a face that is in use stay as they are.
    EXPECT_FALSE(FontLibrary::UseFiles(face, {}));
}

TEST(FontLibraryTest, SizesNoFontCanTakeDoNotUseUpTheFiles) {
    const std::string regular = Installed("DejaVuSans");
    if (regular.empty()) GTEST_SKIP() << "DejaVu fonts are not installed";
    const std::string face = font_files::FreshFace("Bad sizes");
    ASSERT_TRUE(FontLibrary::UseFiles(face, {FontFile{regular}}));
    for (float size : {0.0f, -8.0f, 100000.0f}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(FontLibrary::Get(face, size), nullptr);
    }
    const engine::Font* font = FontLibrary::Get(face, 20);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Path(), regular);
}

TEST(FontLibraryTest, AFaceWithNoUsableFileDrawsNoTextAndSaysSoOnce) {
    testing_support::TempDir dir;
    const std::string notAFont = dir.File("Notes.ttf");
    font_files::Write(notAFont, {'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't'});
    LogCapture log;
    const std::string face = font_files::FreshFace("Missing");
    ASSERT_TRUE(FontLibrary::UseFiles(face, {FontFile{notAFont}, FontFile{dir.File("Gone.ttf")}}));
    for (float size : {16.0f, 24.0f, 16.0f, 48.0f}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(FontLibrary::Get(face, size), nullptr);
    }
    EXPECT_EQ(log.Count("Notes.ttf"), 1);   // each file is tried once, not once per size
    EXPECT_EQ(log.Count("Gone.ttf"), 1);
    EXPECT_EQ(log.Count("texts are not drawn"), 1);
    // Nothing installed under the name at all behaves the same.
    EXPECT_EQ(FontLibrary::Get("NoSuchFontFamily-Bold", 20), nullptr);
}

}  // namespace
