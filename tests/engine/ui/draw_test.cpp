/*
 * Checks what the UI puts on screen by building widgets, running one engine frame and then drawing
 * into an in-memory surface whose pixels are read back. The view has the 540x960 reference size,
 * so anchors and sizes give surface coordinates directly, with the origin at the bottom left.
 * Samples show the last drawn picture, so each change to a widget or the pointer needs another
 * Frame() before it can be checked.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::Color;
using engine::ui::Image;
using engine::ui::UIRect;

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1};

// Allows 2 steps of difference per channel for rounding in blending, and ignores alpha.
bool Same(SDL_Color got, Color want) {
    SDL_Color w = engine::ToSdl(want);
    return std::abs(got.r - w.r) <= 2 && std::abs(got.g - w.g) <= 2 && std::abs(got.b - w.b) <= 2;
}

class DrawTest : public UiTest {
protected:
    // The engine is a member of the base class, so it outlives this view, whose destructor still
    // uses it to detach the renderer.
    SoftwareView view{engine, 540, 960};

    Image* AddImage(engine::Transform& parent, Vec2 anchor, Vec2 size, Color color) {
        Image* image = Widget(parent, anchor, size)->gameObject()->AddComponent<Image>();
        image->color = color;
        return image;
    }
    void Frame() {
        engine.RunFrames(1);
        view.Draw();
    }
};

TEST_F(DrawTest, ChildrenOverParentsAndHigherCanvasesOverLowerOnes) {
    ASSERT_TRUE(view.Ok());
    auto* dialog = NewCanvas(5);  // created first, still drawn last
    auto* hud = NewCanvas(0);
    Image* background = AddImage(hud->transform(), {0.5f, 0.5f}, {540, 960}, kRed);
    AddImage(background->transform(), {0.5f, 0.5f}, {100, 100}, kBlue);
    Image* hidden = AddImage(background->transform(), {0, 0}, {100, 100}, kWhite);
    hidden->gameObject()->SetActive(false);
    Image* faded = AddImage(background->transform(), {1, 0}, {100, 100}, kWhite);
    faded->gameObject()->GetComponent<UIRect>()->alpha = 0;
    AddImage(dialog->transform(), {0, 1}, {100, 100}, kGreen);
    Frame();

    EXPECT_TRUE(Same(view.At({270, 480}), kBlue));
    EXPECT_TRUE(Same(view.At({270, 300}), kRed));
    EXPECT_TRUE(Same(view.At({20, 20}), kRed));     // hidden child not drawn
    EXPECT_TRUE(Same(view.At({520, 20}), kRed));    // fully faded child not drawn
    EXPECT_TRUE(Same(view.At({20, 940}), kGreen));  // dialog canvas over the HUD

    // The order is changed on a live canvas: -1 is below the HUD's 0, so the full-view red
    // background now covers the green square.
    dialog->sortingOrder = -1;
    Frame();
    EXPECT_TRUE(Same(view.At({20, 940}), kRed));
}

TEST_F(DrawTest, ShapesFillTheirRect) {
    auto* canvas = NewCanvas();
    Image* box = AddImage(canvas->transform(), {0.25f, 0.5f}, {100, 100}, kWhite);  // 110..210 x 430..530
    box->cornerRadius = 30;
    Image* disc = AddImage(canvas->transform(), {0.75f, 0.5f}, {100, 100}, kWhite);  // 330..430 x 430..530
    disc->shape = Image::Shape::Circle;
    engine::Sprite half;  // the lower-left half of its square
    half.AddTriangle({-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, kWhite);
    Image* sprite = AddImage(canvas->transform(), {0.5f, 0.2f}, {100, 100}, kGreen);  // 220..320 x 172..272
    sprite->shape = Image::Shape::Sprite;
    // The image is given the address of a local, so the sprite has to stay alive until Frame() has
    // drawn it.
    sprite->sprite = &half;
    Frame();

    EXPECT_TRUE(Same(view.At({160, 480}), kWhite));
    // The corner's arc is centred at (140, 500). This point is 28 away on both axes, about 39.6 in
    // all, which is beyond the radius of 30.
    EXPECT_TRUE(Same(view.At({112, 528}), {0, 0, 0, 1}));  // rounded corner left empty
    EXPECT_TRUE(Same(view.At({380, 480}), kWhite));
    EXPECT_TRUE(Same(view.At({334, 526}), {0, 0, 0, 1}));
    EXPECT_TRUE(Same(view.At({230, 182}), kGreen));  // sprite tinted by the image colour
    EXPECT_TRUE(Same(view.At({310, 262}), {0, 0, 0, 1}));
}

TEST_F(DrawTest, HeldButtonLooksPressedUntilReleased) {
    auto* canvas = NewCanvas();
    Image* face = AddImage(canvas->transform(), {0.5f, 0.5f}, {200, 100}, kWhite);  // 170..370 x 430..530
    face->gameObject()->AddComponent<engine::ui::Button>();
    Frame();
    EXPECT_TRUE(Same(view.At({270, 480}), kWhite));
    EXPECT_TRUE(Same(view.At({172, 480}), kWhite));

    input.PointerDown({270, 480});
    Frame();
    SDL_Color held = view.At({270, 480});
    EXPECT_LT(held.r, 230);  // darker
    EXPECT_GT(held.r, 100);
    // The sample lies 2 pixels inside the resting left edge at 170, so black means the edge has
    // moved in past it.
    EXPECT_TRUE(Same(view.At({172, 480}), {0, 0, 0, 1}));  // and a little smaller

    input.PointerUp({270, 480});
    Frame();
    EXPECT_TRUE(Same(view.At({270, 480}), kWhite));
}

}  // namespace
}  // namespace ui_test
