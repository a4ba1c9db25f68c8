// A widget whose picture is kept is drawn once into its canvas's layer and copied after that,
// over a view that changes behind it on every frame; it looks as the same widget drawn the
// plain way, and is drawn anew exactly when something it shows changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::Color;
using engine::ui::Animator;
using engine::ui::Image;
using engine::ui::KeptPicture;
using engine::ui::Panel;
using engine::ui::Text;
using engine::ui::UIRect;

class KeptPictureTest : public UiTest {
protected:
    SoftwareView view{engine, 540, 960};
    Image* behind = nullptr;  // stands for the course, which changes on every frame
    int frame = 0;

    void SetUp() override {
        ASSERT_TRUE(view.Ok());
        behind = Widget(NewCanvas(0)->transform(), {0.5f, 0.5f}, {540, 960})->gameObject()->AddComponent<Image>();
    }
    // An opaque pill with a label and a dot on it, its picture kept.
    UIRect* AddPill(engine::Transform& canvas, Vec2 offset) {
        UIRect* pill = Widget(canvas, {0.5f, 1}, {170, 46}, offset);
        auto* face = pill->gameObject()->AddComponent<Panel>();
        face->color = Color::Rgb(32, 50, 64);
        face->cornerRadius = 23;
        auto* label = Widget(pill->transform(), {0.7f, 0.5f}, {80, 36})->gameObject()->AddComponent<Text>();
        label->fontSize = 22;
        label->SetText("WIND");
        auto* dot = Widget(pill->transform(), {0.2f, 0.5f}, {20, 20})->gameObject()->AddComponent<Image>();
        dot->shape = Image::Shape::Circle;
        dot->color = Color{1, 0.8f, 0.2f, 1};
        pill->gameObject()->AddComponent<KeptPicture>();
        return pill;
    }
    // The next frame, drawn the fast way: its pixels.
    std::vector<std::uint8_t> Drawn() {
        ++frame;
        behind->color = Color{0.1f + 0.02f * static_cast<float>(frame % 30), 0.5f, 0.7f, 1};
        engine.RunFrames(1);
        view.Draw();
        return view.Pixels();
    }
    // The same frame drawn again the plain way: every widget straight to the view.
    std::vector<std::uint8_t> DrawnPlain() {
        engine.Render().SetDirectDrawing(true);
        view.Draw();
        engine.Render().SetDirectDrawing(false);
        return view.Pixels();
    }
    // Pixels with a channel off by more than SDL's rounding between its blitters.
    static int Off(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int off = 0;
        for (size_t i = 0; i + 3 < a.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a[i + c] - b[i + c]) > 2) {
                    ++off;
                    break;
                }
        return off;
    }
    void ExpectAsPlain(const std::string& moment) {
        SCOPED_TRACE(moment);
        const std::vector<std::uint8_t> fast = Drawn();
        EXPECT_EQ(Off(fast, DrawnPlain()), 0);
    }
};

TEST_F(KeptPictureTest, IsMadeOnceAndAgainOnlyWhenWhatItShowsChanges) {
    auto* hud = NewCanvas(1);
    UIRect* pill = AddPill(hud->transform(), {0, -40});
    auto* kept = pill->gameObject()->GetComponent<KeptPicture>();
    for (int i = 0; i < 5; ++i) ExpectAsPlain("over the changing view");
    EXPECT_EQ(kept->Makes(), 1u);

    Text* label = pill->gameObject()->GetComponentInChildren<Text>();
    Image* dot = pill->transform().Children()[1]->gameObject()->GetComponent<Image>();
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a text set anew", [&] { label->SetText("CALM"); }},
        {"a text's colour", [&] { label->color = Color{1, 0.6f, 0.1f, 1}; }},
        {"a widget hidden", [&] { dot->gameObject()->SetActive(false); }},
        {"a widget shown again", [&] { dot->gameObject()->SetActive(true); }},
        {"a shape's colour", [&] { dot->color = Color{0.2f, 1, 0.4f, 1}; }},
        {"the widget moved", [&] { pill->offset = {30, -60}; }},
        {"a child moved", [&] { dot->gameObject()->GetComponent<UIRect>()->offset = {4, 2}; }},
        {"the player's text size", [&] { Text::SetScale(1.25f); }},
        {"back to the text's own size", [&] { Text::SetScale(1); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        const uint64_t before = kept->Makes();
        c.change();
        ExpectAsPlain("just changed");
        ExpectAsPlain("a frame later");
        EXPECT_EQ(kept->Makes() - before, 1u);
    }
    label->SetText("CALM");  // the same string: nothing to draw anew
    const uint64_t before = kept->Makes();
    Drawn();
    EXPECT_EQ(kept->Makes(), before);
}

TEST_F(KeptPictureTest, AnAnimatedBranchIsDrawnOverThePictureAsItMoves) {
    auto* hud = NewCanvas(1);
    UIRect* pill = AddPill(hud->transform(), {0, -40});
    auto* kept = pill->gameObject()->GetComponent<KeptPicture>();
    // The dot pulses as the wind's arrow does, all the time.
    auto* pulse = pill->transform().Children()[1]->gameObject()->AddComponent<Animator>();
    engine::ui::AnimationClip clip;
    clip.tweens = {{engine::ui::Tween::Property::Scale, 1, 1.5f, 0.2f, 0, engine::ui::Tween::Ease::PingPong}};
    clip.loop = true;
    pulse->AddState("Pulse", clip);
    pulse->Play("Pulse");
    std::vector<std::uint8_t> first = Drawn();
    bool moved = false;
    for (int i = 0; i < 8; ++i) {
        const std::vector<std::uint8_t> now = Drawn();
        EXPECT_EQ(Off(now, DrawnPlain()), 0) << "frame " << i;
        moved = moved || Off(now, first) > 0;
    }
    EXPECT_TRUE(moved) << "the dot was seen to pulse";
    EXPECT_EQ(kept->Makes(), 1u);
}

TEST_F(KeptPictureTest, AFadingOrOverlappingWidgetIsDrawnAsUsual) {
    auto* hud = NewCanvas(1);
    UIRect* fading = AddPill(hud->transform(), {0, -40});
    fading->alpha = 0.5f;  // see-through: its picture would not blend the same
    UIRect* first = AddPill(hud->transform(), {0, -200});
    UIRect* over = AddPill(hud->transform(), {40, -210});  // on the one before
    for (int i = 0; i < 3; ++i) ExpectAsPlain("fading, and two on one another");
    EXPECT_EQ(fading->gameObject()->GetComponent<KeptPicture>()->Makes(), 0u);
    EXPECT_EQ(first->gameObject()->GetComponent<KeptPicture>()->Makes(), 1u);
    EXPECT_EQ(over->gameObject()->GetComponent<KeptPicture>()->Makes(), 0u);

    // Faded in, it is kept from then on.
    fading->alpha = 1;
    for (int i = 0; i < 3; ++i) ExpectAsPlain("faded in");
    EXPECT_EQ(fading->gameObject()->GetComponent<KeptPicture>()->Makes(), 1u);
    // The one on top moved off: kept too, and the one under it still looks right.
    over->offset = {0, -400};
    for (int i = 0; i < 3; ++i) ExpectAsPlain("moved apart");
    EXPECT_EQ(over->gameObject()->GetComponent<KeptPicture>()->Makes(), 1u);
}

}  // namespace
}  // namespace ui_test
