// F12's picture is seen: a short white flash, and a note that names the file and its folder.
#include <string>

#include "engine/platform/platform.h"
#include "engine/ui/text.h"
#include "scenes/main_scene_fixture.h"
#include "ui/screenshot_notice.h"
#include "ui/status_note.h"

namespace {

// Raises the platform's ScreenshotTaken event by hand and checks the flash and the two lines of
// the note that answer it. The event carries a success flag and a text, which is the picture's
// path on success and the reason on failure. The last test needs no scene, since it calls the
// static path helpers directly.
class ScreenshotNoticeTest : public MainSceneTest {
protected:
    ui::ScreenshotNotice* Notice() { return E().FindObjectOfType<ui::ScreenshotNotice>(); }
};

TEST_F(ScreenshotNoticeTest, ASavedPictureFlashesAndNamesWhereItWent) {
    ui::ScreenshotNotice* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->flash->ActiveSelf());
    // No picture is taken; the path is only text, which the notice splits into the name for the
    // first line and the folder for the second.
    engine::Platform::ScreenshotTaken.Raise(true, "/data/screenshots/screenshot-3.png");
    Frames(1);
    EXPECT_TRUE(notice->flash->ActiveSelf());
    ASSERT_TRUE(notice->note->Showing());
    EXPECT_EQ(notice->note->line->GetText(), "SCREENSHOT SAVED: screenshot-3.png");
    EXPECT_EQ(notice->note->detail->GetText(), "/data/screenshots/");
    E().RunSeconds(0.5f);
    EXPECT_FALSE(notice->flash->ActiveSelf()) << "the flash is short";
    EXPECT_TRUE(notice->note->Showing()) << "the note stays to be read";
    // Three and a half seconds after the event in all, by which time the note has gone by itself.
    E().RunSeconds(3);
    EXPECT_FALSE(notice->note->Showing());
}

TEST_F(ScreenshotNoticeTest, AFailedPictureSaysWhyAndDoesNotFlash) {
    engine::Platform::ScreenshotTaken.Raise(false, "disk full");
    Frames(1);
    EXPECT_FALSE(Notice()->flash->ActiveSelf());
    EXPECT_EQ(Notice()->note->line->GetText(), "SCREENSHOT NOT SAVED");
    EXPECT_EQ(Notice()->note->detail->GetText(), "disk full");
}

// The two halves of a path: the folder keeps its closing slash, and the name has none.
TEST(ScreenshotPath, TheFolderReadsShortAndTheNameStandsAlone) {
    struct Case {
        const char* path;
        const char* home;
        const char* folder;
        const char* file;
    };
    // The home directory becomes "~" only as a whole path component. A null home or a home of "/"
    // shortens nothing, and a bare file name has an empty folder.
    const Case cases[] = {
        {"/home/ann/.local/share/EF/screenshots/screenshot-1.png", "/home/ann", "~/.local/share/EF/screenshots/",
         "screenshot-1.png"},
        {"/home/annabel/shots/s.png", "/home/ann", "/home/annabel/shots/", "s.png"},  // not ann's home
        {"/tmp/x/s.png", nullptr, "/tmp/x/", "s.png"},
        {"/s.png", "/", "/", "s.png"},
        {"s.png", "/home/ann", "", "s.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::ScreenshotNotice::ShortFolder(c.path, c.home), c.folder) << c.path;
        EXPECT_EQ(ui::ScreenshotNotice::FileName(c.path), c.file) << c.path;
    }
}

}  // namespace
