// The share screen in the real Main scene, drawn by a software renderer: the game's end kept
// as a picture and a clip of its last shot, the screen over the game-over screen, its buttons,
// the back key, and SHARE to open it again.
#include <gif_lib.h>
#include <stb/stb_image.h>

#include <filesystem>

#include "autoplay/autopilot.h"
#include "engine/render/render.h"
#include "engine/text/font_library.h"
#include "engine/ui/pixel_image.h"
#include "engine/ui/text.h"
#include "services/clipboard.h"
#include "sharing/screenshot_sharer.h"
#include "support/temp_dir.h"
#include "ui/played_game_fixture.h"
#include "ui/share_ui_controller.h"

namespace {

using sharing::ScreenshotSharer;

class ShareScreenTest : public PlayedGameTest {
protected:
    // A quarter of the game's view keeps the drawing quick; the sharer shrinks any size.
    static constexpr int kViewWidth = 270, kViewHeight = 480;

    void SetUp() override {
        PlayedGameTest::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kViewWidth, kViewHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        ASSERT_NE(renderer_, nullptr);
        Wire();
    }
    // Each frame is drawn as the platform draws it: at the start of the next frame, before the
    // updates, which is the state the frame ended in.
    void Wire() {
        E().BeforeUpdate.Subscribe(this, [this] {
            if (drawing_) E().Render().RenderFrame(kViewWidth, kViewHeight);
        });
        Sharer()->saveFolder = shared_.Path();
    }
    // Drawing on: the view shrinks to the renderer's, and pointer pixels with it.
    void Draw(bool on) {
        E().Render().SetRenderer(on ? renderer_ : nullptr);
        E().SetScreenSize(on ? kViewWidth : 540, on ? kViewHeight : 960);
        drawing_ = on;
    }
    void TearDown() override {
        E().BeforeUpdate.Unsubscribe(this);
        E().Render().SetRenderer(nullptr);
        engine::FontLibrary::ReleaseTextures();
        engine_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    ScreenshotSharer* Sharer() { return ScreenshotSharer::Instance(); }
    ui::ShareUIController* Share() { return Flow()->share.controller; }
    bool ShareShown() { return Flow()->share.panel->ActiveSelf(); }
    engine::GameObject* SheetButton(const char* name) {
        return Flow()->share.panel->transform.Find("Sheet")->Find(name)->gameObject();
    }
    std::string Status() { return Share()->status->GetText(); }

    testing_support::TempDir shared_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool drawing_ = false;
};

TEST_F(ShareScreenTest, TheLastShotAndPictureAreSharedFromTheGameOverScreen) {
    StartPlaying();
    Putt();  // earlier shots, not drawn
    Sink();
    WaitUntilShootable();
    Draw(true);
    E().RunSeconds(2);
    const std::uint64_t beforeShot = Sharer()->Ring().Pushed();
    const int strokes = GameRound()->Strokes();
    Drag({135, 300}, {95, 280});  // a drive, dragged in the view at half the game's size
    ASSERT_EQ(GameRound()->Strokes(), strokes - 1) << "the drive is taken";
    WaitForRest();
    E().RunSeconds(2.5f);
    const int shotFrames = static_cast<int>(Sharer()->Ring().Pushed() - beforeShot);
    GameRound()->TakeContinueOffer();
    GM()->GameOver();
    EXPECT_FALSE(ShareShown()) << "the game-over screen comes first";

    // The clip: the last three seconds, or from the last shot's release when that lies further back.
    const sharing::Clip& clip = Sharer()->RecordedClip();
    EXPECT_EQ(clip.Width(), sharing::kClipWidth);
    EXPECT_EQ(clip.Height(), sharing::kClipHeight);
    EXPECT_GT(shotFrames, 3 * 30) << "the release lies more than three seconds back";
    EXPECT_NEAR(clip.FrameCount(), std::max(3 * 30, std::min(shotFrames, 6 * 30)), 4) << shotFrames;
    EXPECT_NEAR(clip.Time(1) - clip.Time(0), 1.0 / 30, 1e-6) << "every other frame of 60";
    EXPECT_EQ(Sharer()->CapturedScreenshot().width, kViewWidth);
    EXPECT_EQ(Sharer()->CapturedScreenshot().height, kViewHeight);

    // One second on, the game-over screen with SHARE; the share screen waits for its tap, then
    // plays the clip.
    ASSERT_TRUE(RunFor([&] { return Flow()->gameOver.shareBtn->ActiveSelf(); }, 1.5f));
    EXPECT_TRUE(Flow()->gameOver.restartBtn->ActiveSelf());
    E().RunSeconds(1);
    EXPECT_FALSE(ShareShown()) << "the share screen opens only on SHARE";
    TapWidget(Flow()->gameOver.shareBtn);
    ASSERT_TRUE(ShareShown());
    EXPECT_TRUE(Share()->picture->HasPixels());
    int shownFirst = Share()->ClipFrameShown();
    E().RunSeconds(0.5f);
    EXPECT_NE(Share()->ClipFrameShown(), shownFirst) << "the clip plays";
    EXPECT_NE(Status().find("Nothing is uploaded"), std::string::npos) << Status();

    // A clipboard that refuses the message is said so, plainly.
    services::Clipboard::SetWriter([](const std::string&) { return false; });
    TapWidget(SheetButton("CopyMessage"));
    EXPECT_EQ(Status(), "The clipboard did not take the message");
    EXPECT_EQ(services::Clipboard::LastOutcome(), services::Clipboard::Outcome::Failed);
    services::Clipboard::SetWriter([](const std::string&) { return true; });  // a clipboard that takes it
    TapWidget(SheetButton("CopyMessage"));
    EXPECT_EQ(services::Clipboard::LastOutcome(), services::Clipboard::Outcome::Copied);
    services::Clipboard::SetWriter({});
    const std::string& message = services::Clipboard::Text();
    EXPECT_NE(message.find("Endless Fairway"), std::string::npos) << message;
    EXPECT_NE(message.find("1 hole"), std::string::npos) << message;
    EXPECT_NE(message.find("https://play.google.com/store/apps/details?id=com.endlessfairway.game"), std::string::npos)
        << message;
    EXPECT_EQ(Status(), "Message copied: paste it anywhere");

    TapWidget(SheetButton("SavePicture"));
    EXPECT_EQ(Status(), "Picture saved");
    std::string png = Share()->LastSaved();
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << png;
    stbi_image_free(pixels);
    EXPECT_EQ(w, kViewWidth);

    // The clip is encoded over the next frames, the game drawing on meanwhile.
    TapWidget(SheetButton("SaveClip"));
    EXPECT_TRUE(Share()->SavingClip() || Status() == "Clip saved");
    ASSERT_TRUE(RunFor([&] { return !Share()->SavingClip(); }, 20));
    EXPECT_EQ(Status(), "Clip saved");
    int error = 0;
    GifFileType* gif = DGifOpenFileName(Share()->LastSaved().c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->ImageCount, clip.FrameCount());
    DGifCloseFile(gif, &error);

    // The back key closes it over the game-over screen; SHARE opens it again.
    E().GetInput().BackKey();
    Frames(1);
    EXPECT_FALSE(ShareShown());
    EXPECT_TRUE(Flow()->gameOver.restartBtn->ActiveSelf());
    ASSERT_TRUE(Flow()->gameOver.shareBtn->ActiveSelf());
    TapWidget(Flow()->gameOver.shareBtn);
    EXPECT_TRUE(ShareShown());

    // A folder that is not there: said on the screen, nothing else lost, the game goes on.
    Sharer()->saveFolder = shared_.File("gone");
    TapWidget(SheetButton("Close"));
    TapWidget(Flow()->gameOver.shareBtn);
    TapWidget(SheetButton("SavePicture"));
    EXPECT_EQ(Status(), "Picture not saved: the folder is not there");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared_.Path()), {}), 2) << "the two saved files stay";
    TapWidget(SheetButton("Close"));
    TapWidget(Flow()->gameOver.restartBtn);
    ASSERT_TRUE(RunFor([&] { return GM() && GM()->GetGameState() == game::GameState::Playing; }, 2));
    EXPECT_FALSE(Sharer()->HasCapture()) << "a new game starts with nothing to share";
}

// Nothing drawn, nothing to share: no share screen and no SHARE button; with sharing switched
// off nothing is even recorded.
TEST_F(ShareScreenTest, NoShareScreenWithoutAPictureOrWithSharingOff) {
    for (bool drawn : {false, true}) {
        if (drawn) {
            StartEngine(kSeed);
            Wire();
        }
        Sharer()->disableSharing = drawn;
        StartPlaying();
        Draw(drawn);
        E().RunSeconds(0.5f);
        GameRound()->TakeContinueOffer();
        GM()->GameOver();
        WaitForGameOverScreen();
        Frames(2);
        EXPECT_FALSE(Sharer()->HasCapture());
        EXPECT_EQ(Sharer()->Ring().Pushed(), 0u);
        EXPECT_FALSE(ShareShown());
        EXPECT_FALSE(Flow()->gameOver.shareBtn->ActiveSelf());
        Draw(false);
    }
}

// The built-in player in drawn games: the share screen never opens by itself, and the next game
// begins from the game-over screen.
TEST_F(ShareScreenTest, TheBuiltInPlayerClosesItAndPlaysTheNextGame) {
    autoplay::AutopilotConfig config;
    config.seed = kSeed;
    config.skill = 0;  // random shots lose quickly
    autoplay::Autopilot pilot(config);
    bool shown = false;
    for (int i = 0; i < 8000 && pilot.Stats().games < 2; ++i) {
        // Only the game's end is drawn, which is what the share screen shows; drawing it all takes long.
        if (!drawing_ && GM() && GM()->GetGameState() == game::GameState::Playing && GameRound()->Strokes() <= 1) Draw(true);
        pilot.BeforeFrame(E());
        Frames(1);
        shown = shown || ShareShown();
    }
    EXPECT_FALSE(shown) << "the share screen opens only on SHARE";
    EXPECT_EQ(pilot.Stats().games, 2);
    EXPECT_FALSE(ShareShown());
}

}  // namespace
