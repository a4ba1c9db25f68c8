// TEXT SIZE in the settings: each tap moves on to the next size, keeps it in the save and builds
// the screens again at it with the settings open; every text is drawn at it where its room holds
// it, and a run over the save draws at it from the start. GHOSTS beside it keeps its choice.
#include <cmath>

#include "engine/store/preferences.h"
#include "engine/ui/text.h"
#include "scenes/main_scene_fixture.h"
#include "engine/ui/on_off_switch.h"
#include "ui/ghosts_setting.h"
#include "ui/settings_pages.h"
#include "ui/text_size_choice.h"
#include "ui/ui_manager.h"

namespace {

using engine::ui::Text;

class TextSizeTest : public MainSceneTest {
protected:
    void TearDown() override {
        MainSceneTest::TearDown();
        Text::SetScale(1);
    }
    const Text* LabelOf(engine::GameObject* button) {
        return button->transform.Find("Label")->gameObject()->GetComponent<Text>();
    }
    // The pixel size a text is drawn at against its size at 100%.
    float DrawnScale(const Text* text) {
        const engine::ui::Placement placement = text->gameObject()->GetComponent<engine::ui::UIRect>()->ComputePlacement();
        return text->DrawnPixelSize(placement) / std::round(text->fontSize * placement.unit);
    }
};

TEST_F(TextSizeTest, EachTapMovesOnKeepsTheSizeAndBuildsTheScreensAgainAtIt) {
    EXPECT_EQ(ui::TextSizeChoice::Percent(), 100) << "no choice yet";
    Flow()->ShowSettingsUI();
    Frames(1);
    for (int percent : {125, 150, 100}) {
        const int scenes = E().ScenesLoaded();
        TapWidget(Flow()->settings.textSizeBtn);
        ASSERT_TRUE(RunUntil([&] { return E().ScenesLoaded() > scenes && Flow() && Flow()->settings.panel->ActiveSelf(); }, 30))
            << "the settings open again at " << percent << "%";
        Frames(1);
        EXPECT_EQ(E().Preferences().GetInt(ui::TextSizeChoice::kKey), percent) << "kept in the save";
        EXPECT_EQ(Text::Scale(), static_cast<float>(percent) / 100);
        EXPECT_EQ(LabelOf(Flow()->settings.textSizeBtn)->GetText(), "TEXT SIZE: " + std::to_string(percent) + "%");
        // The heading and CLOSE have the room: drawn at the size.
        const Text* heading = Flow()->settings.panel->transform.Find("Sheet")->Find("Heading")->gameObject()->GetComponent<Text>();
        EXPECT_NEAR(DrawnScale(heading), percent / 100.0f, 0.03f) << percent;
        const Text* close = LabelOf(Flow()->settings.panel->transform.Find("Sheet")->Find("Close")->gameObject());
        EXPECT_NEAR(DrawnScale(close), percent / 100.0f, 0.03f) << percent;
    }
}

TEST_F(TextSizeTest, ARunOverTheSaveDrawsAtTheKeptSizeAndAnUnknownOneReadsAs100) {
    E().Preferences().SetInt(ui::TextSizeChoice::kKey, 150);
    StartEngine(kSeed, data_.Path());
    Frames(1);
    EXPECT_EQ(Text::Scale(), 1.5f);
    const Text* score = Flow()->hud.bestScore;
    ASSERT_NE(score, nullptr);
    EXPECT_GT(DrawnScale(score), 1.0f) << "the heads-up display grows too";
    E().Preferences().SetInt(ui::TextSizeChoice::kKey, 130);  // not a size the game offers
    StartEngine(kSeed, data_.Path());
    Frames(1);
    EXPECT_EQ(ui::TextSizeChoice::Percent(), 100);
    EXPECT_EQ(Text::Scale(), 1.0f);
}

TEST_F(TextSizeTest, GhostsIsOnUntilTurnedOffAndKeepsTheChoice) {
    Flow()->ShowSettingsUI();
    Frames(1);
    engine::ui::OnOffSwitch* ghosts = Flow()->settings.ghosts;
    ASSERT_NE(ghosts, nullptr);
    EXPECT_FALSE(E().Preferences().HasKey(ui::kGhostsKey));
    ASSERT_TRUE(ghosts->onButton->ActiveInHierarchy()) << "on while nothing is kept";
    TapWidget(ghosts->onButton);
    Frames(1);
    EXPECT_EQ(E().Preferences().GetInt(ui::kGhostsKey, -1), 0);
    EXPECT_TRUE(ghosts->offButton->ActiveInHierarchy());
    TapWidget(ghosts->offButton);
    Frames(1);
    EXPECT_EQ(E().Preferences().GetInt(ui::kGhostsKey, -1), 1);
    EXPECT_TRUE(ghosts->onButton->ActiveInHierarchy());
}

}  // namespace
