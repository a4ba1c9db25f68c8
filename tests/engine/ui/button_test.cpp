#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::ui::Button;
using engine::ui::UIRect;

constexpr Vec2 kOnButton{270, 480};   // the button spans 170..370 x 430..530
constexpr Vec2 kOffButton{270, 200};

// A canvas with one button in the middle of the view and the course created after it.
class ButtonTest : public UiTest {
protected:
    engine::ui::Canvas* canvas = NewCanvas();
    UIRect* rect = Widget(canvas->transform(), {0.5f, 0.5f}, {200, 100});
    Button* button = rect->gameObject()->AddComponent<Button>();
    CourseProbe* course = engine.CreateObject("course")->AddComponent<CourseProbe>();
    int clicks = 0;

    void SetUp() override {
        button->onClick.Subscribe(this, [this] { ++clicks; });
        engine.RunFrames(1);  // start-ups
    }
};

struct Gesture {
    const char* name;
    std::vector<Vec2> path;  // press at the first point, move through the middle, release at the last
    int clicks;
};

TEST_F(ButtonTest, ClicksOnlyWhenPressAndReleaseBothLandOnIt) {
    const Gesture gestures[] = {
        {"press and release inside", {kOnButton, kOnButton}, 1},
        {"release outside", {kOnButton, kOffButton}, 0},
        {"press outside, release inside", {kOffButton, kOnButton}, 0},
        {"drag out and back in", {kOnButton, kOffButton, {360, 520}}, 1},
        {"release just past the edge", {kOnButton, {371, 480}}, 0},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        clicks = 0;
        Press(g.path.front());
        for (size_t i = 1; i + 1 < g.path.size(); ++i) Move(g.path[i]);
        Release(g.path.back());
        EXPECT_EQ(clicks, g.clicks);
        EXPECT_EQ(engine::ui::PointerDispatch::HeldButton(), nullptr);
    }
}

TEST_F(ButtonTest, PressAndReleaseWithinOneFrameClicks) {
    input.PointerDown(kOnButton);
    input.PointerUp(kOnButton);
    engine.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(course->downs + course->ups, 0);
}

TEST_F(ButtonTest, TheCourseNeverSeesAPressThatStartsOnAButton) {
    Press(kOnButton);
    EXPECT_TRUE(button->ShowsPressed());
    Move(kOffButton);  // dragging away from the button must not turn into an aim
    EXPECT_FALSE(button->ShowsPressed());
    EXPECT_TRUE(button->IsHeld());
    Release(kOffButton);
    EXPECT_EQ(course->downs, 0);
    EXPECT_EQ(course->helds, 0);
    EXPECT_EQ(course->ups, 0);

    // The next press elsewhere is the course's again.
    Press(kOffButton);
    Release(kOffButton);
    EXPECT_EQ(course->downs, 1);
    EXPECT_EQ(course->ups, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, HiddenOrDisabledButtonsTakeNothing) {
    auto hide = [&] { rect->gameObject()->SetActive(false); };
    auto show = [&] { rect->gameObject()->SetActive(true); };
    auto hideCanvas = [&] { canvas->gameObject()->SetActive(false); };
    auto showCanvas = [&] { canvas->gameObject()->SetActive(true); };
    auto disable = [&] { button->SetEnabled(false); };
    auto enable = [&] { button->SetEnabled(true); };
    struct Case {
        const char* name;
        std::function<void()> off, on;
    } cases[] = {{"object hidden", hide, show}, {"canvas hidden", hideCanvas, showCanvas}, {"button disabled", disable, enable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        course->downs = 0;
        c.off();
        Tap(kOnButton);
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(course->downs, 1);  // the press went through to the course
        c.on();
    }
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HiddenWhileHeldEndsThePressWithoutAClick) {
    Press(kOnButton);
    rect->gameObject()->SetActive(false);
    engine.RunFrames(1);
    rect->gameObject()->SetActive(true);
    Release(kOnButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsHeld());
}

TEST_F(ButtonTest, AHandlerMayHideOrDestroyItsOwnScreen) {
    button->onClick.Subscribe(this, [this] { engine.DestroyImmediate(canvas->gameObject()); });
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
    Tap(kOnButton);  // nothing left to click, nothing dangling
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(course->downs, 1);
}

TEST_F(ButtonTest, NonInteractableButtonCoversButNeverClicks) {
    button->interactable = false;
    Tap(kOnButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(course->downs, 0);
}

// The routing has to run before the course reads the pointer. A canvas made after the course
// is too late on its own; an earlier call of Run() (as a frame hook would make) covers it, and
// the canvas's own call later in the frame must not route the same press again.
struct EarlyRouter : engine::Component {
    void Update() override { engine::ui::PointerDispatch::Run(); }
};

TEST_F(UiTest, RoutingCalledEarlyInTheFrameRunsOncePerFrame) {
    engine.CreateObject("router")->AddComponent<EarlyRouter>();
    auto* course = engine.CreateObject("course")->AddComponent<CourseProbe>();
    UIRect* r = Widget(NewCanvas()->transform(), {0.5f, 0.5f}, {200, 100});
    int clicks = 0;
    r->gameObject()->AddComponent<Button>()->onClick.Subscribe(this, [&clicks] { ++clicks; });
    engine.RunFrames(1);
    input.PointerDown(kOnButton);
    input.PointerUp(kOnButton);
    engine.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(course->downs, 0);
}

// Two buttons over the same spot: which one a tap reaches.
class TopmostTest : public UiTest {
protected:
    Button* AddButton(engine::Transform& parent, Vec2 size, int& counter) {
        UIRect* r = Widget(parent, {0.5f, 0.5f}, size);
        Button* b = r->gameObject()->AddComponent<Button>();
        b->onClick.Subscribe(this, [&counter] { ++counter; });
        return b;
    }
};

TEST_F(TopmostTest, LaterSiblingAndChildWinOverWhatTheyCover) {
    auto* canvas = NewCanvas();
    int first = 0, second = 0, child = 0;
    AddButton(canvas->transform(), {200, 200}, first);
    Button* top = AddButton(canvas->transform(), {200, 200}, second);
    engine.RunFrames(1);
    Tap({270, 480});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    AddButton(top->transform(), {50, 50}, child);
    Tap({270, 480});
    EXPECT_EQ(child, 1);
    Tap({270 + 80, 480});  // on the parent, outside the child
    EXPECT_EQ(second, 2);
    EXPECT_EQ(first, 0);
}

TEST_F(TopmostTest, HigherCanvasWinsWhateverTheCreationOrder) {
    int dialog = 0, hud = 0;
    auto* dialogCanvas = NewCanvas(10);
    auto* hudCanvas = NewCanvas(0);
    AddButton(dialogCanvas->transform(), {200, 200}, dialog);
    AddButton(hudCanvas->transform(), {200, 200}, hud);
    engine.RunFrames(1);
    Tap({270, 480});
    EXPECT_EQ(dialog, 1);
    EXPECT_EQ(hud, 0);

    dialogCanvas->gameObject()->SetActive(false);  // dialog closed: the HUD button is reachable
    Tap({270, 480});
    EXPECT_EQ(hud, 1);
}

TEST_F(TopmostTest, BlockingBackgroundStopsPressesToTheHudAndTheCourse) {
    int hud = 0;
    auto* hudCanvas = NewCanvas(0);
    AddButton(hudCanvas->transform(), {200, 200}, hud);
    auto* dialogCanvas = NewCanvas(5);
    UIRect* backdrop = Widget(dialogCanvas->transform(), {0.5f, 0.5f}, {400, 400});
    auto* panel = backdrop->gameObject()->AddComponent<engine::ui::Panel>();
    panel->blocksPointer = true;
    auto* course = engine.CreateObject("course")->AddComponent<CourseProbe>();
    engine.RunFrames(1);

    Tap({270, 480});
    EXPECT_EQ(hud, 0);
    EXPECT_EQ(course->downs, 0);

    panel->blocksPointer = false;  // a plain decoration lets the press through
    Tap({270, 480});
    EXPECT_EQ(hud, 1);
}

TEST_F(TopmostTest, FadedOutWidgetsTakeNothing) {
    int clicks = 0;
    auto* canvas = NewCanvas();
    Button* b = AddButton(canvas->transform(), {200, 200}, clicks);
    b->gameObject()->GetComponent<UIRect>()->alpha = 0;
    engine.RunFrames(1);
    Tap({270, 480});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace ui_test
