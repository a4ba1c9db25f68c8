// The bars of a window of another shape copy the backdrop the frame has drawn when the render
// hook runs: it must hold the scenery only (the sky and the far hills), nothing of the course, or
// the bars beside the view would show holes and flags that look like real ones.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/text/font_library.h"
#include "scenes/main_scene_fixture.h"

namespace {

constexpr int kWidth = 270, kHeight = 480;

class LetterboxBackdropTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        E().Render().SetRenderer(renderer_, surface_->format->format);
        E().SetScreenSize(kWidth, kHeight);
    }
    void TearDown() override {
        E().Render().SetBackdropDrawnHook({});
        E().Render().SetRenderer(nullptr);
        engine::FontLibrary::ReleaseTextures();  // they belong to this renderer
        engine_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    std::vector<uint32_t> Picture() {
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), kWidth * 4);
        return pixels;
    }
    // One frame: the backdrop as the hook saw it, and the whole frame.
    std::pair<std::vector<uint32_t>, std::vector<uint32_t>> Draw() {
        std::vector<uint32_t> backdrop;
        E().Render().SetBackdropDrawnHook([&] { backdrop = Picture(); });
        E().Render().RenderFrame(kWidth, kHeight);
        return {backdrop, Picture()};
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// With the course there and with it taken away, the backdrop the bars copy is the same picture,
// while the frames themselves differ (the course is drawn, after the backdrop).
TEST_F(LetterboxBackdropTest, TheBarsBackdropHoldsNothingOfTheCourse) {
    for (bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "in play" : "start screen");
        if (playing) TapWidget(Flow()->start.playBtn);  // the view is smaller than the fixture's pixels
        Frames(2);
        ASSERT_EQ(GM()->GetGameState(), playing ? game::GameState::Playing : game::GameState::Prepare);
        const auto [withCourse, frameWithCourse] = Draw();
        ASSERT_FALSE(withCourse.empty()) << "the hook ran";
        std::vector<engine::GameObject*> course{Gen1()->gameObject(), Gen2()->gameObject(), GM()->holeCheckPoint};
        for (engine::GameObject* o : course) o->SetActive(false);
        const auto [without, frameWithout] = Draw();
        for (engine::GameObject* o : course) o->SetActive(true);
        EXPECT_NE(frameWithCourse, frameWithout) << "the course shows in the view";
        EXPECT_TRUE(withCourse == without) << "the course shows in the bars' backdrop";
    }
}

}  // namespace
