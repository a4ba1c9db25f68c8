/*
 * Checks that the two-button alert answers once with the index of the chosen button, and that the
 * game gets neither taps nor the back key while it is open. Taps are aimed at the rectangles of
 * the dialog's current layout, answers collect in chosen_, and the fixture's probe counts what
 * still reaches the game. Index 0 is the first label, and the back key answers like the second
 * button, with 1. The last test opens the alert from a scene component, where one key press must
 * not both open and close it.
 */
#include "services/native_ui.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "services/alert_dialog.h"
#include "service_test_support.h"

namespace {

using services::NativeUI;

class NativeUiTest : public services_test::ServicesFixture {
protected:
    // Returns whether the alert was accepted; the chosen index arrives later in chosen_.
    bool ShowExitAlert() {
        return NativeUI::ShowTwoButtonAlert("Exit Game", "Are you sure you want to exit?", "Yes", "No",
                                            [this](int index) { chosen_.push_back(index); });
    }
    const services::AlertDialog::Layout& Layout() { return services::ServiceHost::Get().Dialog().CurrentLayout(); }

    std::vector<int> chosen_;
};

TEST_F(NativeUiTest, ReportsTheChosenButtonOnceAndKeepsTheGameOutOfIt) {
    struct Case {
        const char* what;
        int button;  // -1: the back key
        int expected;
    };
    for (const Case& c : {Case{"first button", 0, 0}, Case{"second button", 1, 1}, Case{"back key", -1, 1}}) {
        SCOPED_TRACE(c.what);
        chosen_.clear();
        ASSERT_TRUE(ShowExitAlert());
        Frames(1);
        if (c.button >= 0)
            TapRect(Layout().buttons[c.button]);
        else
            Back();
        EXPECT_EQ(chosen_, std::vector<int>{c.expected});
        EXPECT_FALSE(NativeUI::IsShowingAlert());
        Frames(3);
        Back();  // closed: the back key belongs to the game again
        EXPECT_EQ(chosen_.size(), 1u);
    }
    EXPECT_EQ(probe_->presses, 0);
    // One for each case, from the back key sent after closing. The press that closed the third
    // alert must not count, or there would be 4.
    EXPECT_EQ(probe_->backs, 3);
}

TEST_F(NativeUiTest, FirstButtonIsOnTheRightAndLabelsFitTheCard) {
    ASSERT_TRUE(ShowExitAlert());
    // No frame has run yet: the layout is ready as soon as the alert is shown.
    const auto& l = Layout();
    EXPECT_GT(l.buttons[0].x, l.buttons[1].x);
    for (const SDL_FRect& b : l.buttons) {
        EXPECT_GE(b.x, l.card.x);
        EXPECT_LE(b.x + b.w, l.card.x + l.card.w);
        EXPECT_LE(b.y + b.h, l.card.y + l.card.h);
    }
    EXPECT_GE(l.card.y, 0);
    EXPECT_LE(l.card.y + l.card.h, H());
}

TEST_F(NativeUiTest, ModalWhileOpenAndASecondAlertIsRefused) {
    ASSERT_TRUE(ShowExitAlert());
    // If the refused alert's callback ever ran, a 99 would turn up in chosen_.
    EXPECT_FALSE(NativeUI::ShowTwoButtonAlert("Other", "", "A", "B", [this](int) { chosen_.push_back(99); }));
    Frames(1);
    Tap(SDL_FPoint{W() * 0.5f, 20});          // beside the card
    Press(services::Center(Layout().buttons[0]));
    Release(SDL_FPoint{W() * 0.5f, 20});     // slid off the button before lifting
    EXPECT_TRUE(chosen_.empty());
    EXPECT_TRUE(NativeUI::IsShowingAlert());
    EXPECT_EQ(probe_->presses, 0);
    EXPECT_EQ(probe_->releases, 0);
    // The first alert is still the one showing, with its own callback, so the answer is 0.
    TapRect(Layout().buttons[0]);
    EXPECT_EQ(chosen_, std::vector<int>{0});
}

TEST_F(NativeUiTest, GameWidgetsBehindTheAlertTakeNoTaps) {
    // A game canvas whose button covers the whole view, as a menu's buttons cover parts of it.
    engine::GameObject* canvas = E().CreateObject("GameCanvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* button = E().CreateObject("Everywhere", &canvas->transform)->AddComponent<engine::ui::Button>();
    int clicks = 0;
    button->onClick.Subscribe(this, [&] { ++clicks; });
    Frames(1);
    Tap(SDL_FPoint{W() * 0.5f, H() * 0.5f});
    ASSERT_EQ(clicks, 1);  // it does take taps on its own

    ASSERT_TRUE(ShowExitAlert());
    Frames(1);
    Tap(SDL_FPoint{W() * 0.5f, 20});
    // The screen-wide button lies under this one too, so a tap that passed through would raise
    // clicks to 2.
    TapRect(Layout().buttons[1]);
    EXPECT_EQ(chosen_, std::vector<int>{1});
    EXPECT_EQ(clicks, 1);

    Tap(SDL_FPoint{W() * 0.5f, H() * 0.5f});  // closed: the game's widgets work again
    EXPECT_EQ(clicks, 2);
}

// The exit confirmation as the game wires it: the back key opens the alert from a scene object.
class BackKeyExit : public engine::Component {
public:
    // Counts alerts that were really shown, not key presses.
    int opened = 0;

protected:
    void Update() override {
        engine::Input& input = engine::Engine::Get().GetInput();
        // A taken key was already used by an open alert, which sees input before scene objects do.
        // Without this check the press that closes the alert would open it again.
        if (!input.BackKeyDown() || input.BackKeyTaken()) return;
        if (NativeUI::ShowTwoButtonAlert("Exit Game", "Are you sure?", "Yes", "No", [](int button) {
                if (button == 0) engine::Engine::Get().Quit();
            }))
            ++opened;
    }
};

TEST_F(NativeUiTest, BackOpensTheExitAlertAndBackAgainOnlyClosesIt) {
    auto* exit = E().CreateObject("Exit")->AddComponent<BackKeyExit>();
    Back();
    EXPECT_EQ(exit->opened, 1);
    EXPECT_TRUE(NativeUI::IsShowingAlert());  // the key that opened it did not also close it
    Frames(2);
    Back();
    EXPECT_FALSE(NativeUI::IsShowingAlert());
    EXPECT_EQ(exit->opened, 1);
    // The back key answered 1, and only 0 asks the engine to quit.
    EXPECT_FALSE(E().QuitRequested());

    Back();
    Frames(1);
    TapRect(Layout().buttons[0]);
    EXPECT_TRUE(E().QuitRequested());
}

}  // namespace
