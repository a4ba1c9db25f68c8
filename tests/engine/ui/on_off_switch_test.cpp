#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/on_off_switch.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::ui::Button;
using engine::ui::OnOffSwitch;

constexpr Vec2 kSwitch{270, 480};

// A setting kept in a plain flag, its switch's two buttons in one place in the middle of the view.
class OnOffSwitchTest : public UiTest {
protected:
    engine::ui::Canvas* canvas = NewCanvas();
    bool setting = true;
    bool takesChanges = true;  // false: a change that waits for something else (a name typed first)
    std::vector<bool> asked;
    OnOffSwitch* toggle = nullptr;

    void SetUp() override {
        toggle = canvas->gameObject()->AddComponent<OnOffSwitch>();
        toggle->isOn = [this] { return setting; };
        toggle->onChange = [this](bool on) {
            asked.push_back(on);
            if (takesChanges) setting = on;
        };
        toggle->onButton = ButtonAtTheSwitch();
        toggle->offButton = ButtonAtTheSwitch();
        engine.RunFrames(1);
    }

    engine::GameObject* ButtonAtTheSwitch() {
        engine::GameObject* b = Widget(canvas->transform(), {0.5f, 0.5f}, {200, 80})->gameObject();
        b->AddComponent<Button>()->onClick.Subscribe(this, [this] { toggle->Toggle(); });
        return b;
    }
    bool ShowsOn() const { return toggle->onButton->ActiveSelf() && !toggle->offButton->ActiveSelf(); }
    bool ShowsOff() const { return toggle->offButton->ActiveSelf() && !toggle->onButton->ActiveSelf(); }
};

TEST_F(OnOffSwitchTest, ATapAsksForTheOtherStateAndTheButtonForTheNewOneShows) {
    ASSERT_TRUE(ShowsOn());
    Tap(kSwitch);
    EXPECT_EQ(asked, std::vector<bool>{false});
    EXPECT_TRUE(ShowsOff());
    Tap(kSwitch);
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
    EXPECT_TRUE(ShowsOn()) << "the tap lands on whichever button shows";
}

TEST_F(OnOffSwitchTest, ShowsTheSettingAsItIsWhenTheChangeWaitsOrComesFromElsewhere) {
    setting = false;
    engine.RunFrames(1);
    EXPECT_TRUE(ShowsOff()) << "changed elsewhere while the switch shows";
    takesChanges = false;
    Tap(kSwitch);
    EXPECT_EQ(asked, std::vector<bool>{true});
    EXPECT_TRUE(ShowsOff()) << "nothing changed yet";
    setting = true;  // the wait is over
    engine.RunFrames(1);
    EXPECT_TRUE(ShowsOn());
    // Hidden, changed, shown again: it shows the setting from its first frame back.
    canvas->gameObject()->SetActive(false);
    setting = false;
    canvas->gameObject()->SetActive(true);
    EXPECT_TRUE(ShowsOff());
}

}  // namespace
}  // namespace ui_test
