// Saving what is shared: a PNG that reads back pixel for pixel, a GIF beside it, names that
// never overwrite, and a full disk or a folder that may not be written told plainly, with no
// part of a file left behind and nothing else touched.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "sharing/clip_samples.h"
#include "sharing/share_files.h"
#include "support/small_tmpfs.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

sharing::Picture SamplePicture(int width = 540, int height = 960) {
    sharing::Picture p;
    p.width = width;
    p.height = height;
    auto px = sharing_test::SampleFrame(width, height, 200);
    p.rgba.resize(px.size() * 4);
    std::memcpy(p.rgba.data(), px.data(), p.rgba.size());
    return p;
}

std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.insert(e.path().filename().string());
    return names;
}

TEST(ShareFilesTest, APictureReadsBackPixelForPixelAndNamesNeverOverwrite) {
    testing_support::TempDir dir;
    sharing::Picture picture = SamplePicture();
    sharing::SaveResult first = sharing::SavePicture(picture, dir.Path(), "Shot");
    ASSERT_TRUE(first.saved) << first.message;
    EXPECT_EQ(first.path, dir.File("Shot.png"));
    int w = 0, h = 0, channels = 0;
    unsigned char* back = stbi_load(first.path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_EQ(std::memcmp(back, picture.rgba.data(), picture.rgba.size()), 0);
    stbi_image_free(back);

    auto size = fs::file_size(first.path);
    sharing::SaveResult second = sharing::SavePicture(SamplePicture(270, 480), dir.Path(), "Shot");
    sharing::SaveResult clip = sharing::SaveClip(sharing_test::SampleClip(6), dir.Path(), "Shot");
    ASSERT_TRUE(second.saved && clip.saved) << second.message << clip.message;
    EXPECT_EQ(second.path, dir.File("Shot-2.png"));
    EXPECT_EQ(clip.path, dir.File("Shot.gif"));
    EXPECT_EQ(fs::file_size(first.path), size) << "the first picture is untouched";
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"Shot.png", "Shot-2.png", "Shot.gif"}));
}

// A folder the player may not write: both saves say so and leave the folder as it was.
TEST(ShareFilesTest, AnUnwritableFolderIsToldAndLeftEmpty) {
    testing_support::TempDir dir;
    std::string folder = dir.File("locked");
    fs::create_directory(folder);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    sharing::Picture picture = SamplePicture(54, 96);
    sharing::Clip clip = sharing_test::SampleClip(3, 27, 48);
    testing_support::UnprivilegedRun run = testing_support::RunAsUnprivilegedUser(dir.Path(), [&] {
        testing_support::Findings f;
        sharing::SaveResult p = sharing::SavePicture(picture, folder, "Shot");
        sharing::SaveResult c = sharing::SaveClip(clip, folder, "Shot");
        f.Expect(!p.saved && p.message == "Picture not saved: the folder may not be written", "picture: " + p.message);
        f.Expect(!c.saved && c.message == "Clip not saved: the folder may not be written", "clip: " + c.message);
        f.Expect(FilesIn(folder).empty(), "nothing is left in the folder");
        return f.Text();
    });
    if (!run.ran) GTEST_SKIP() << run.failures;
    EXPECT_EQ(run.failures, "");
    EXPECT_TRUE(FilesIn(folder).empty());
}

// A full disk: told as such, no part file left, the picture saved before it untouched; once
// there is room again the same save goes through.
TEST(ShareFilesTest, AFullDiskIsToldAndLeavesNoPartOfAFile) {
    testing_support::SmallTmpfs disk(512 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs of our own: " << disk.Error();
    sharing::SaveResult earlier = sharing::SavePicture(SamplePicture(54, 96), disk.Path(), "Earlier");
    ASSERT_TRUE(earlier.saved) << earlier.message;
    auto earlierSize = fs::file_size(earlier.path);
    ASSERT_TRUE(disk.Fill());

    sharing::SaveResult picture = sharing::SavePicture(SamplePicture(), disk.Path(), "Shot");
    sharing::SaveResult clip = sharing::SaveClip(sharing_test::SampleClip(10), disk.Path(), "Shot");
    EXPECT_FALSE(picture.saved);
    EXPECT_EQ(picture.message, "Picture not saved: the disk is full");
    EXPECT_FALSE(clip.saved);
    EXPECT_EQ(clip.message, "Clip not saved: the disk is full");
    EXPECT_EQ(FilesIn(disk.Path()), (std::set<std::string>{"Earlier.png", "filler"}));
    EXPECT_EQ(fs::file_size(earlier.path), earlierSize);

    disk.Free();
    EXPECT_TRUE(sharing::SavePicture(SamplePicture(), disk.Path(), "Shot").saved);
}

// The pictures folder when there is one the game may write, else the data directory; a chosen
// folder always wins.
TEST(ShareFilesTest, TheShareFolderFallsBackToTheDataDirectory) {
    testing_support::TempDir home;
    std::string pictures = home.File("Pictures");
    const char* oldHome = std::getenv("HOME");
    std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", home.Path().c_str(), 1);
    unsetenv("XDG_PICTURES_DIR");
    setenv("XDG_CONFIG_HOME", home.File("config").c_str(), 1);
    EXPECT_EQ(sharing::ShareFolder("", "/data"), "/data") << "no pictures folder yet";
    fs::create_directory(pictures);
    EXPECT_EQ(sharing::ShareFolder("", "/data"), pictures);
    EXPECT_EQ(sharing::ShareFolder("/chosen", "/data"), "/chosen");
    setenv("HOME", savedHome.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
