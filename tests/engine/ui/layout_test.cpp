/*
 * Checks how anchors, sizes, offsets and transforms become screen rectangles, without a renderer
 * and without running a frame: bounds are read straight after each change. The table cases and the
 * nested child are worked out for a 540x960 view and multiplied by the window's scale. The
 * transform tests then check that ScreenBounds() and Contains() both follow scale and rotation.
 */
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::ui::Rect;
using engine::ui::UIRect;

struct LayoutCase {
    const char* name;
    void (*place)(UIRect& r);
    Rect expected;  // reference pixels of the 540x960 view
};

// Place() uses the anchor as the pivot too. In the first case the anchor point is (270, 960), the
// offset lowers it to 930, and the 300x80 rect hangs from there: x = 270 - 150 = 120, y = 930 - 80
// = 850.
const LayoutCase kLayouts[] = {
    {"top centre hangs from the top edge", [](UIRect& r) { r.Place({0.5f, 1}, {300, 80}, {0, -30}); },
     {120, 850, 300, 80}},
    {"bottom left with an offset", [](UIRect& r) { r.Place({0, 0}, {100, 50}, {20, 10}); }, {20, 10, 100, 50}},
    {"stretched over the whole view", [](UIRect& r) { r.Stretch(); }, {0, 0, 540, 960}},
    {"top band with side insets",
     [](UIRect& r) {
         // Where the anchors span the width, size.x is added to that span: 540 - 40 = 500, leaving
         // 20 on each side. The y anchors coincide, so 120 is the plain height.
         r.Stretch({0, 1}, {1, 1});
         r.pivot = {0.5f, 1};
         r.size = {-40, 120};
     },
     {20, 840, 500, 120}},
};

class LayoutAtWindowSize : public UiTest, public ::testing::WithParamInterface<Vec2> {};

TEST_P(LayoutAtWindowSize, RectsScaleWithTheViewFromTheReferenceLayout) {
    const Vec2 window = GetParam();
    engine.SetScreenSize(static_cast<int>(window.x), static_cast<int>(window.y));
    // One factor serves both axes because the window sizes used here all keep the 9:16 shape.
    const float s = window.x / 540.0f;
    auto* canvas = NewCanvas();
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        UIRect* r = engine::ui::CreateWidget(c.name, canvas->transform());
        c.place(*r);
        Rect got = r->ScreenBounds();
        EXPECT_NEAR(got.x, c.expected.x * s, 1e-3f);
        EXPECT_NEAR(got.y, c.expected.y * s, 1e-3f);
        EXPECT_NEAR(got.w, c.expected.w * s, 1e-3f);
        EXPECT_NEAR(got.h, c.expected.h * s, 1e-3f);
        EXPECT_TRUE(r->Contains(got.Center()));
        EXPECT_FALSE(r->Contains({got.Right() + 1, got.Center().y}));
    }

    // A child lays out inside its parent's rectangle, not the view's.
    UIRect* box = Widget(canvas->transform(), {1, 1}, {200, 100}, {-10, -10});
    // The box starts at (540 - 10 - 200, 960 - 10 - 100) = (330, 850), and the child's offset of 5
    // gives (335, 855).
    UIRect* child = Widget(box->transform(), {0, 0}, {50, 20}, {5, 5});
    Rect got = child->ScreenBounds();
    EXPECT_NEAR(got.x, 335 * s, 1e-3f);
    EXPECT_NEAR(got.y, 855 * s, 1e-3f);
    EXPECT_NEAR(got.w, 50 * s, 1e-3f);
    EXPECT_NEAR(got.h, 20 * s, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutAtWindowSize,
                         ::testing::Values(Vec2{540, 960}, Vec2{1080, 1920}, Vec2{405, 720}));

using UiTransform = UiTest;

TEST_F(UiTransform, ParentScaleCarriesChildrenAboutThePivot) {
    auto* canvas = NewCanvas();
    UIRect* box = Widget(canvas->transform(), {0.5f, 0.5f}, {200, 100});  // 170..370 x 430..530
    UIRect* corner = Widget(box->transform(), {1, 1}, {20, 20});          // 350..370 x 510..530
    // Doubling about the centre (270, 480) also doubles distances from it: the corner's left edge
    // goes from 80 to 160 away, to x = 430, and its bottom from 30 to 60, to y = 540.
    box->transform().localScale = {2, 2, 1};
    Rect b = box->ScreenBounds();
    EXPECT_NEAR(b.x, 70, 1e-3f);
    EXPECT_NEAR(b.w, 400, 1e-3f);
    Rect c = corner->ScreenBounds();
    EXPECT_NEAR(c.x, 430, 1e-3f);
    EXPECT_NEAR(c.y, 540, 1e-3f);
    EXPECT_NEAR(c.w, 40, 1e-3f);
    EXPECT_NEAR(c.h, 40, 1e-3f);
}

TEST_F(UiTransform, HitTestFollowsRotationAndZeroScale) {
    auto* canvas = NewCanvas();
    UIRect* bar = Widget(canvas->transform(), {0.5f, 0.5f}, {200, 100});
    bar->transform().localRotation = 90;  // now 100 wide and 200 tall
    EXPECT_TRUE(bar->Contains({270, 480 + 90}));
    EXPECT_FALSE(bar->Contains({270 + 90, 480}));
    EXPECT_NEAR(bar->ScreenBounds().w, 100, 1e-3f);

    bar->transform().localRotation = 0;
    bar->transform().localScale = {0, 1, 1};  // the wind shaft with no wind
    // With no width left, even the bar's own centre must miss.
    EXPECT_FALSE(bar->Contains({270, 480}));
    EXPECT_NEAR(bar->ScreenBounds().w, 0, 1e-3f);
}

}  // namespace
}  // namespace ui_test
