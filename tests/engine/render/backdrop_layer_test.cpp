// The backdrop kept in a texture: its members are drawn into it only when the look key changes
// (the view, a member's transform or reported look), the picture is the one they would draw,
// and a backdrop renderer that comes after one outside the backdrop is drawn directly, so that
// the texture never covers what is drawn before it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/backdrop_layer.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/system/engine.h"

using namespace engine;

namespace {

// Renders small scenes into a picture in memory and judges the backdrop in two ways: by how often
// each Box was asked to draw, and by the colours read back from single pixels. The fixture's
// camera shows 10 units over 200 rows, so a unit is 20 pixels and the origin falls on pixel (60,
// 100), with rows counted downwards. Each Draw runs a game frame before rendering. A first picture
// fills the texture, later ones reuse it until something visible changes, and the counters tell
// the two apart.
constexpr int kWidth = 120, kHeight = 200;

// A box of one colour around the object, a unit wide; counts how often it is drawn.
class Box : public Renderer2D {
public:
    Color color{1, 1, 1, 1};
    float halfSize = 0.5f;
    int draws = 0;
    void Draw(DrawContext& ctx) override {
        ++draws;
        const Vec3 p = transform().Position();
        const SDL_Color c = ToSdl(color);
        SDL_Vertex a{ctx.ToPixel(p + Vec3{-halfSize, -halfSize, 0}), c, {0, 0}};
        SDL_Vertex b{ctx.ToPixel(p + Vec3{halfSize, -halfSize, 0}), c, {0, 0}};
        SDL_Vertex d{ctx.ToPixel(p + Vec3{halfSize, halfSize, 0}), c, {0, 0}};
        SDL_Vertex e{ctx.ToPixel(p + Vec3{-halfSize, halfSize, 0}), c, {0, 0}};
        // Two triangles sharing the diagonal from a to d make up the square.
        ctx.AddTriangle(a, b, d);
        ctx.AddTriangle(a, d, e);
    }
    // Whatever changes the picture besides the transform has to be reported here; a field left out
    // could change while the texture kept showing the old look.
    void AddLook(LookKey& key) const override {
        key.Add(color);
        key.Add(halfSize);
    }
};

class BackdropLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
        // The software renderer draws into the surface, so the test needs no window and can read
        // the pixels back.
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        engine.Render().SetRenderer(renderer_, surface_->format->format);
        camera_ = engine.CreateObject("camera");
        camera_->tag = "MainCamera";
        auto* camera = camera_->AddComponent<Camera>();
        camera->orthographicSize = 5;  // 20 pixels a unit
        camera->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        // The engine is a member and outlives this call, so it has to let go of the renderer
        // before that is destroyed. The surface goes last because the renderer draws into it.
        engine.Render().SetRenderer(nullptr);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    Box* AddBox(Vec3 at, Color color, float halfSize, int order, bool inBackdrop) {
        GameObject* o = engine.CreateObject("box");
        o->transform.localPosition = at;
        auto* box = o->AddComponent<Box>();
        box->color = color;
        box->halfSize = halfSize;
        box->sortingOrder = order;
        box->inBackdrop = inBackdrop;
        return box;
    }
    void Draw() {
        engine.Frame(1.0f / 60);
        engine.Render().RenderFrame(kWidth, kHeight);
    }
    // The colour at a pixel of the picture, as 0xRRGGBB.
    uint32_t At(int x, int y) {
        std::vector<uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kWidth * 4);
        const uint8_t* c = &px[(static_cast<size_t>(y) * kWidth + x) * 4];
        return (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
    }

    Engine engine{Engine::Options{kWidth, kHeight, ""}};
    GameObject* camera_ = nullptr;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(BackdropLayerTest, MembersAreDrawnAgainOnlyWhenTheViewOrTheirLookChanges) {
    Box* sky = AddBox({0, 0, 0}, Color::Rgb(0, 0, 255), 10, -10, true);
    Box* hill = AddBox({0, -2, 0}, Color::Rgb(0, 255, 0), 1, -9, true);
    Box* ball = AddBox({2, 2, 0}, Color::Rgb(255, 255, 255), 0.5f, 0, false);
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_EQ(sky->draws, 1);
    EXPECT_EQ(hill->draws, 1);
    EXPECT_EQ(ball->draws, 3) << "what is not in the backdrop is drawn every frame";
    EXPECT_EQ(At(60, 100 + 40), 0x00ff00u) << "the hill, from the texture";
    EXPECT_EQ(At(10, 10), 0x0000ffu) << "the sky, from the texture";
    EXPECT_EQ(At(60 + 40, 100 - 40), 0xffffffu) << "the ball over it";

    struct Change {
        const char* what;
        void (*apply)(Transform& camera, Box& hill);
    };
    const Change changes[] = {
        {"the camera moved up", [](Transform& c, Box&) { c.localPosition.y += 0.25f; }},
        {"a member moved", [](Transform&, Box& h) { h.transform().localPosition.y += 0.25f; }},
        {"a member's colour changed", [](Transform&, Box& h) { h.color = Color::Rgb(255, 0, 0); }},
        {"a member's size changed", [](Transform&, Box& h) { h.halfSize = 1.5f; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const uint64_t before = engine.Render().BackdropRedraws();
        change.apply(camera_->transform, *hill);
        Draw();
        Draw();
        EXPECT_EQ(engine.Render().BackdropRedraws() - before, 1u);
    }
    EXPECT_EQ(At(60 - 5, 100 + 40), 0xff0000u) << "the texture shows the members' new look";
}

// The view travelling along x moves the kept picture: the members are drawn again only in the
// columns the view reaches, and the picture is the one they would draw afresh.
TEST_F(BackdropLayerTest, ThePictureIsMovedWhenTheViewTravelsAlongX) {
    AddBox({0, 0, 0}, Color::Rgb(0, 0, 255), 10, -10, true);
    AddBox({0, -2, 0}, Color::Rgb(0, 255, 0), 1, -9, true);
    for (int i = 0; i < 2; ++i) Draw();
    const uint64_t redraws = engine.Render().BackdropRedraws(), moves = engine.Render().BackdropMoves();
    // 20 pixels a unit: 0.5 units, five times, takes the hill 50 pixels left and round the ring.
    for (int i = 0; i < 5; ++i) {
        camera_->transform.localPosition.x += 0.5f;
        Draw();
    }
    EXPECT_EQ(engine.Render().BackdropRedraws() - redraws, 0u);
    EXPECT_EQ(engine.Render().BackdropMoves() - moves, 5u);
    EXPECT_EQ(At(60 - 50, 100 + 40), 0x00ff00u) << "the hill, moved";
    EXPECT_EQ(At(60 - 50 + 25, 100 + 40), 0x0000ffu) << "the sky where the hill was";
    EXPECT_EQ(At(119, 100 + 40), 0x0000ffu) << "the sky in the columns drawn last";
    camera_->transform.localPosition.x -= 2.5f;  // back: the hill is drawn into the columns reached
    Draw();
    EXPECT_EQ(engine.Render().BackdropMoves() - moves, 6u);
    EXPECT_EQ(At(60, 100 + 40), 0x00ff00u);
    EXPECT_EQ(At(60 + 25, 100 + 40), 0x0000ffu);
}

TEST_F(BackdropLayerTest, ABackdropRendererAfterOneOutsideItIsDrawnDirectly) {
    Box* sky = AddBox({0, 0, 0}, Color::Rgb(0, 0, 255), 10, -10, true);
    Box* between = AddBox({0, 0, 0}, Color::Rgb(255, 255, 0), 2, -8, false);
    Box* late = AddBox({0, 0, 0}, Color::Rgb(0, 255, 0), 1, -5, true);
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_EQ(sky->draws, 1);
    EXPECT_EQ(between->draws, 3);
    // Its order of -5 comes after the -8 of the box outside the backdrop; in the texture it would
    // end up beneath that box.
    EXPECT_EQ(late->draws, 3);
    EXPECT_EQ(At(60, 100), 0x00ff00u) << "the late member over the renderer before it";
    // 30 pixels from the centre is beyond the late box's 20 but within the 40 of the one between.
    EXPECT_EQ(At(60 + 30, 100), 0xffff00u);
    EXPECT_EQ(At(5, 5), 0x0000ffu);
}

}  // namespace
