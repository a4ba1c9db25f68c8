#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::Font;
using engine::ui::Text;

class TextTest : public UiTest {
protected:
    void SetUp() override {
        if (!FontInstalled()) GTEST_SKIP() << "DejaVuSans-Bold is not installed";
    }
    void TearDown() override { Text::SetScale(1); }
    Text* AddText(Vec2 size, float fontSize) {
        Text* t = Widget(NewCanvas()->transform(), {0.5f, 0.5f}, size)->gameObject()->AddComponent<Text>();
        t->fontSize = fontSize;
        t->color = engine::Color{1, 1, 1, 1};
        return t;
    }
    void Frame(SoftwareView& view) {
        engine.RunFrames(1);
        view.Draw();
    }
};

TEST_F(TextTest, SettingTheSameTextEveryFrameLaysItOutOnce) {
    SoftwareView view(engine, 540, 960);
    ASSERT_TRUE(view.Ok());
    Text* score = AddText({300, 80}, 48);
    for (int i = 0; i < 5; ++i) {
        score->SetNumber(42);  // what the screen flow does every frame
        Frame(view);
    }
    EXPECT_EQ(score->LayoutCount(), 1);
    // The count must stay at 1, so what matters is the resulting characters and not which setter
    // supplied them.
    score->SetText("42");  // the same characters from another source
    Frame(view);
    EXPECT_EQ(score->LayoutCount(), 1);

    score->SetNumber(43);
    Frame(view);
    // The second draw has nothing new to lay out, so the count stops at 2.
    Frame(view);
    EXPECT_EQ(score->LayoutCount(), 2);
    EXPECT_EQ(score->GetText(), "43");
    score->SetNumber(-7);
    Frame(view);
    EXPECT_EQ(score->GetText(), "-7");
    EXPECT_EQ(score->LayoutCount(), 3);
}

TEST_F(TextTest, ABiggerWindowBakesTheFontAtItsRealPixelSize) {
    Text* label = AddText({300, 80}, 40);
    label->SetText("BEST 12");
    float smallWidth = 0;
    {
        // This view must be gone before the larger one is made: its destructor detaches the
        // renderer and releases the font textures, which cannot be used with another renderer.
        SoftwareView view(engine, 540, 960);
        Frame(view);
        ASSERT_NE(label->CurrentFont(), nullptr);
        EXPECT_FLOAT_EQ(label->CurrentFont()->PixelHeight(), 40);
        smallWidth = label->Width();
    }
    SoftwareView view(engine, 1080, 1920);
    Frame(view);
    Frame(view);
    // The view is twice the reference width, so a size of 40 is baked at 80 pixels.
    EXPECT_FLOAT_EQ(label->CurrentFont()->PixelHeight(), 80);
    EXPECT_EQ(label->LayoutCount(), 2);  // once per size, not once per frame
    // The margin leaves room for glyph widths that do not double exactly between the two sizes.
    EXPECT_NEAR(label->Width(), smallWidth * 2, smallWidth * 0.1f);
}

TEST_F(TextTest, AlignmentPlacesTheLineInsideItsRect) {
    struct Case {
        Font::Align align;
        float expectLeft, expectRight;  // -1: don't care
    } cases[] = {{Font::Align::Left, 70, -1}, {Font::Align::Right, -1, 470}, {Font::Align::Center, -1, -1}};
    SoftwareView view(engine, 540, 960);
    Text* text = AddText({400, 60}, 40);  // the rect spans x 70..470
    text->SetText("HOLE");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        text->alignment = c.align;
        Frame(view);
        auto [left, right] = view.LitColumns({0, 0, 0, 255});
        // With nothing lit, LitColumns() returns (540, -1), so this stops the test before it
        // measures an empty picture.
        ASSERT_GE(right, left);
        if (c.expectLeft >= 0) {
            EXPECT_NEAR(left, c.expectLeft, 5);
        }
        if (c.expectRight >= 0) {
            EXPECT_NEAR(right, c.expectRight, 5);
        }
        if (c.align == Font::Align::Center) {
            // The middle of the rect is (70 + 470) / 2 = 270.
            EXPECT_NEAR((left + right) * 0.5f, 270, 3);
        }
    }
    EXPECT_EQ(text->LayoutCount(), 1);  // alignment is applied when drawing
}

// The player's text size: a line with room is drawn at it, one without is drawn as large as its
// rectangle holds, never below its size at 100%, and is drawn at the size it was measured at.
TEST_F(TextTest, ALargerTextSizeGrowsEachLineAsFarAsItsRectangleHoldsIt) {
    struct Case {
        const char* what;
        Vec2 rect;
        float drawn;  // pixel height; 0: between 20 and 30, as wide as the rectangle
    } cases[] = {
        {"room to spare", {400, 60}, 30},
        {"too narrow for 150%", {130, 60}, 0},
        {"too low for 150%", {400, 26}, 0},
        {"too narrow even at 100%", {40, 60}, 20},
    };
    SoftwareView view(engine, 540, 960);
    Text::SetScale(1.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text* text = AddText(c.rect, 20);
        text->SetText("GHOSTS: ON");
        Frame(view);
        const auto placement = text->gameObject()->GetComponent<engine::ui::UIRect>()->ComputePlacement();
        const float size = text->DrawnPixelSize(placement);
        ASSERT_NE(text->CurrentFont(), nullptr);
        EXPECT_EQ(text->CurrentFont()->PixelHeight(), size) << "drawn at the size it was measured at";
        if (c.drawn > 0) {
            EXPECT_EQ(size, c.drawn);
        } else {
            EXPECT_GT(size, 20);
            EXPECT_LT(size, 30);
            EXPECT_LE(text->Width(), c.rect.x + 0.5f);
            EXPECT_LE(text->CurrentFont()->LineHeight(), c.rect.y + 0.5f);
        }
        text->gameObject()->SetActive(false);
    }
}

// A caption and its value in one row, their rectangles overlapping: the value gives way to the
// caption, which keeps room for the value's line at 100%.
TEST_F(TextTest, TextsSharingARowGrowWithoutRunningIntoEachOther) {
    SoftwareView view(engine, 540, 960);
    Text::SetScale(1.5f);
    engine::Transform& row = Widget(NewCanvas()->transform(), {0.5f, 0.5f}, {300, 60})->transform();
    auto label = [&](const char* text, Vec2 anchor, Font::Align align) {
        Text* t = Widget(row, anchor, {200, 50})->gameObject()->AddComponent<Text>();
        t->fontSize = 24;
        t->alignment = align;
        t->SetText(text);
        return t;
    };
    Text* caption = label("LEVEL 10", {0, 0.5f}, Font::Align::Left);
    Text* value = label("6 HOLES", {1, 0.5f}, Font::Align::Right);
    caption->keepsRoomFor = value;
    value->giveWayTo = caption;
    Frame(view);
    ASSERT_NE(caption->CurrentFont(), nullptr);
    ASSERT_NE(value->CurrentFont(), nullptr);
    const float captionRight = 120 + caption->Width(), valueLeft = 420 - value->Width();  // the row spans 120..420
    EXPECT_LT(captionRight, valueLeft) << "the two lines stay apart";
    EXPECT_GT(caption->CurrentFont()->PixelHeight(), 24) << "the caption still grows";
    EXPECT_GE(value->CurrentFont()->PixelHeight(), 24);
}

// Without the face the game keeps running: the text is simply not drawn.
TEST_F(UiTest, ATextWhoseFaceIsNotInstalledDrawsNothing) {
    SoftwareView view(engine, 540, 960);
    ASSERT_TRUE(view.Ok());
    Text* text = Widget(NewCanvas()->transform(), {0.5f, 0.5f}, {300, 80})->gameObject()->AddComponent<Text>();
    text->fontFace = "NoSuchFontFamily-Bold";
    text->color = engine::Color{1, 1, 1, 1};
    text->SetText("HOLE 1");
    // Several frames show that a missing face is also harmless when the text is drawn again.
    for (int i = 0; i < 3; ++i) {
        engine.RunFrames(1);
        view.Draw();
    }
    EXPECT_EQ(text->CurrentFont(), nullptr);
    EXPECT_EQ(text->Width(), 0.0f);
    auto [left, right] = view.LitColumns({0, 0, 0, 255});
    EXPECT_LT(right, left) << "something was drawn";
}

}  // namespace
}  // namespace ui_test
