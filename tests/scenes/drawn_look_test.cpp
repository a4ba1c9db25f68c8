// The Main scene looks the same drawn the fast way (the backdrop from its texture, opaque
// batches without blending, a screen's dimming folded into the world, the terrain in columns
// filled as rows and wedges, the grass edge copied from a strip of its colours over the ground)
// as drawn the plain way (everything straight to the target and blended, the terrain as a fan
// from its bottom-left corner), pixel for pixel within a small tolerance. Both pictures of a
// moment are drawn from the same game state in the same test.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "course/course_fixture.h"
#include "course/plane_gen3.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/text/font_library.h"
#include "engine/ui/text.h"
#include "ui/ui_manager.h"
#include "environment/background_generator.h"
#include "environment/sky_backdrop.h"
#include "ui/coin_counter.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

class DrawnLookTest : public CourseTest {
protected:
    void SetUp() override {
        CourseTest::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        E().Render().SetRenderer(renderer_, surface_->format->format);
    }
    void TearDown() override {
        E().Render().SetRenderer(nullptr);
        engine::FontLibrary::ReleaseTextures();  // they belong to this renderer
        CourseTest::TearDown();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    std::vector<uint32_t> Picture() {
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), kWidth * 4);
        return pixels;
    }
    std::vector<uint32_t> DrawnFast() {
        E().Render().SetDirectDrawing(false);
        E().Render().RenderFrame(kWidth, kHeight);
        return Picture();
    }
    // The terrain as a fan around its bottom-left corner over the outline alone, drawn
    // directly and blended throughout; the meshes are put back afterwards.
    std::vector<uint32_t> DrawnPlain() {
        std::vector<std::pair<engine::Mesh*, engine::Mesh>> kept;
        auto asFan = [&](engine::MeshRenderer* r) {
            const int n = course::VertexCount(GM()->course.levelComplicated, GM()->course.complicatedOfHole);
            if (!r || static_cast<int>(r->mesh.Vertices().size()) < n) return;  // not built yet
            kept.emplace_back(&r->mesh, r->mesh);
            std::vector<engine::Vec3> outline(r->mesh.Vertices().begin(), r->mesh.Vertices().begin() + n);
            // Each surface edge's triangle is followed by an empty one, so that the grass edge,
            // which reads the surface from the first two indices of every six, finds it.
            std::vector<int> fan;
            for (int i = 0; i + 3 < n; ++i) fan.insert(fan.end(), {i, i + 1, n - 1, i, i, i});
            fan.insert(fan.end(), {n - 3, n - 2, n - 1});
            r->mesh.SetVertices(outline);
            r->mesh.SetTriangles(fan);
        };
        asFan(Gen1()->meshRenderer);
        asFan(Gen2()->meshRenderer);
        if (auto* g3 = E().FindObjectOfType<course::PlaneGen3>()) asFan(g3->meshRenderer);
        E().Render().SetDirectDrawing(true);
        E().Render().RenderFrame(kWidth, kHeight);
        E().Render().SetDirectDrawing(false);
        for (auto& [mesh, was] : kept) *mesh = was;
        return Picture();
    }

    struct Difference {
        int largest = 0;      // the largest difference of one colour channel
        int over = 0;         // pixels with a channel off by more than the tolerance
    };
    static Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance) {
        Difference d;
        for (size_t i = 0; i < a.size(); ++i) {
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8) {  // red, green, blue: the target's alpha is not seen
                int ca = static_cast<int>((a[i] >> shift) & 0xff), cb = static_cast<int>((b[i] >> shift) & 0xff);
                worst = std::max(worst, std::abs(ca - cb));
            }
            d.largest = std::max(d.largest, worst);
            if (worst > tolerance) ++d.over;
        }
        return d;
    }
    void ExpectSameLook(const std::string& moment) {
        SCOPED_TRACE(moment);
        const std::vector<uint32_t> fast = DrawnFast();
        const std::vector<uint32_t> plain = DrawnPlain();
        const Difference d = Compare(fast, plain, kTolerance);
        EXPECT_EQ(d.over, 0) << "pixels off by more than " << kTolerance << "; largest " << d.largest;
    }

    // Of 255, per colour channel. SDL rounds a blend a little differently on each path (up to 2),
    // and that adds up where translucent layers lie on one another, as the grass edges of a
    // segment and of its bridging copy do during a glide.
    static constexpr int kTolerance = 4;
    // A moved backdrop may differ from the one drawn afresh in a few pixels along a hill's edge
    // near the view's left side: SDL rounds a vertex's coordinate towards zero, so a triangle
    // reaching left of the view lies up to a rounding step from where the same triangle lay
    // when it was drawn further right. A layer left out, drawn a pixel off or moved the wrong
    // way differs along whole outlines: hundreds of pixels at least.
    static constexpr int kMovedEdgePixels = 24;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(DrawnLookTest, TheTitleAndPlayLookAsDrawnThePlainWay) {
    Frames(30);
    ExpectSameLook("title, dimmed by its backdrop");
    StartPlaying();
    Frames(60);
    ExpectSameLook("on the tee");
    E().GetInput().PointerDown({270, 600});
    Frames(2);
    E().GetInput().PointerMove({200, 520});
    Frames(2);
    ExpectSameLook("aiming");
    E().GetInput().PointerUp({200, 520});
    Frames(20);
    ExpectSameLook("in flight, with its trail");
    WaitForRest();
    DropIntoHole();
    ASSERT_TRUE(RunUntil([&] { return Gliding(); }, 120));
    // Drawn frame by frame, the glide moves the kept backdrop rather than drawing it anew, once
    // the sunk hole's shake is over (the shake moves the camera up and down, and the hills keep
    // to its height a frame late).
    Frames(25);
    ASSERT_TRUE(Follow()->isMoving);
    const uint64_t redrawsBefore = E().Render().BackdropRedraws(), movesBefore = E().Render().BackdropMoves();
    for (int i = 0; i < 10; ++i) {
        E().RunFrames(1);
        E().Render().RenderFrame(kWidth, kHeight);
    }
    EXPECT_GE(E().Render().BackdropMoves() - movesBefore, 8u);
    EXPECT_LE(E().Render().BackdropRedraws() - redrawsBefore, 2u) << "a tile moved on ahead, the shake's last frame";
    ExpectSameLook("the camera gliding on, the bridging mesh behind");
}

// Behind the pause menu play stands still: the blurred course, the screens under the menu and
// its dimming are made into one picture when the menu opens and copied after that. The picture
// looks as the frame drawn the plain way at that moment (blurred anew, the dimming blended), and
// stays as it is while the menu does (even the coin, which spins on every frame, holds still),
// unless a text under the dimming changes.
TEST_F(DrawnLookTest, ThePictureUnderThePauseMenuIsMadeOnceAndLooksTheSame) {
    StartPlaying();
    WaitForRest();
    auto madeOver = [&](int frames) {
        const uint64_t before = E().Render().StillPictureMakes();
        for (int i = 0; i < frames; ++i) {
            E().RunFrames(1);
            E().Render().RenderFrame(kWidth, kHeight);
        }
        return E().Render().StillPictureMakes() - before;
    };
    auto expectKeptAsDrawn = [&](const std::string& moment) {
        SCOPED_TRACE(moment);
        EXPECT_EQ(madeOver(1), 1u) << "made when the menu is first drawn";
        const std::vector<uint32_t> made = Picture();
        EXPECT_EQ(Compare(made, DrawnPlain(), kTolerance).over, 0) << "looks as drawn the plain way";
        EXPECT_EQ(madeOver(10), 0u) << "kept while the menu stays";
        EXPECT_EQ(Compare(Picture(), made, 0).over, 0) << "the very same picture";
    };
    Flow()->TogglePause();
    ASSERT_TRUE(RunUntil([&] { return E().Render().WorldEffectInUse() != nullptr; }, 30)) << "the blur comes on";
    expectKeptAsDrawn("paused");
    // A text under the dimming set anew (the wallet's balance as the reward screen credits it):
    // the picture is made again, and shows it.
    auto* counter = E().FindObjectOfType<ui::CoinCounter>();
    ASSERT_TRUE(counter && counter->text);
    counter->text->SetText("987");
    EXPECT_EQ(madeOver(1), 1u) << "made again for the new text";
    EXPECT_EQ(Compare(Picture(), DrawnPlain(), kTolerance).over, 0) << "with the new text, as drawn the plain way";
    EXPECT_EQ(madeOver(5), 0u);
    const uint64_t beforeResize = E().Render().StillPictureMakes();
    E().Render().RenderFrame(kWidth - 60, kHeight);
    EXPECT_EQ(E().Render().StillPictureMakes() - beforeResize, 1u) << "made anew when the view changes size";
    E().Render().RenderFrame(kWidth, kHeight);

    Flow()->TogglePause();  // resume: the blur goes off, the course plays on
    ASSERT_TRUE(RunUntil([&] { return E().Render().WorldEffectInUse() == nullptr; }, 30));
    ExpectSameLook("playing again");
    Frames(30);
    Flow()->TogglePause();
    ASSERT_TRUE(RunUntil([&] { return E().Render().WorldEffectInUse() != nullptr; }, 30));
    expectKeptAsDrawn("paused again: the course as it is now");
}

// The backdrop's texture is drawn again only when what it shows changes. When the view only
// travels along x, as in the glide, the kept picture is moved instead (the columns the view
// reaches and the clouds' band drawn anew), and looks as the backdrop drawn afresh.
TEST_F(DrawnLookTest, TheBackdropIsRedrawnOnlyWhenItsLookChangesAndMovedWithTheView) {
    StartPlaying();
    WaitForRest();
    struct Drawn {
        uint64_t redraws = 0, moves = 0;
    };
    auto drawnOnce = [&] {
        const Drawn before{E().Render().BackdropRedraws(), E().Render().BackdropMoves()};
        E().RunFrames(1);
        E().Render().RenderFrame(kWidth, kHeight);
        return Drawn{E().Render().BackdropRedraws() - before.redraws, E().Render().BackdropMoves() - before.moves};
    };
    auto redrawn = [&] { return drawnOnce().redraws; };
    redrawn();
    EXPECT_EQ(redrawn(), 0u) << "the ball at rest, the camera still";
    const float pixelsPerUnit = kHeight / engine::Camera::Main()->ViewHeight();
    // Forwards and back by odd fractions of a pixel and by many pixels, round the texture's ring
    // of columns more than once; a step of less than half a pixel moves nothing.
    const float steps[] = {0.5f, 0.37f, 0.81f, -0.23f, 0.2f, 3.3f, 7.9f, 5.55f, -2.45f, 9.1f, 8.7f, 0.013f, -6.61f};
    for (float pixels : {1.0f, 0.4f, 41.3f}) {
        for (float step : steps) {
            SCOPED_TRACE(testing::Message() << "step of " << step * pixels << " pixels");
            CameraTransform().SetPosition(CameraTransform().Position() + engine::Vec3{step * pixels / pixelsPerUnit, 0, 0});
            const Drawn d = drawnOnce();
            EXPECT_EQ(d.redraws, 0u) << "only moved";
            EXPECT_LE(d.moves, 1u);
            const std::vector<uint32_t> fast = Picture();
            EXPECT_LE(Compare(fast, DrawnPlain(), kTolerance).over, kMovedEdgePixels) << "moved, it looks as drawn afresh";
        }
    }
    EXPECT_EQ(redrawn(), 0u);
    CameraTransform().SetPosition(CameraTransform().Position() + engine::Vec3{kWidth * 1.5f / pixelsPerUnit, 0, 0});
    EXPECT_EQ(redrawn(), 1u) << "a step longer than the view: drawn anew";
    ExpectSameLook("after the long step");
    CameraTransform().SetPosition(CameraTransform().Position() + engine::Vec3{0, 0.5f, 0});
    EXPECT_EQ(redrawn(), 0u) << "the camera moved up: the sky and the hills keep to it, nothing changed";
    ExpectSameLook("after a step up");
    auto* sky = E().FindObjectOfType<environment::SkyBackdrop>();
    ASSERT_NE(sky, nullptr);
    auto* looks = E().FindObjectOfType<environment::BackgroundGenerator>();
    ASSERT_NE(looks, nullptr);
    // The theme is applied again every frame: change the sky of the theme in use.
    looks->backgr[static_cast<size_t>(looks->rand)].skyColor = engine::Color::Rgb(250, 120, 60);
    EXPECT_EQ(redrawn(), 1u) << "a colour of the sky changed";
    EXPECT_EQ(redrawn(), 0u);
    const std::vector<uint32_t> fast = DrawnFast();
    EXPECT_EQ(Compare(fast, DrawnPlain(), kTolerance).over, 0) << "the new colour is drawn";
}

}  // namespace
