// ONLINE in the settings: off until the player chooses a name, the name typed in its panel and
// kept in the save, refused with the reason when the leaderboard would not take it.
#include <string>

#include "engine/store/preferences.h"
#include "engine/text/catalogue.h"
#include "engine/ui/on_off_switch.h"
#include "engine/ui/text.h"
#include "scenes/main_scene_fixture.h"
#include "services/score_outbox.h"
#include "ui/online_setting.h"
#include "ui/status_note.h"

namespace {

class OnlineSettingTest : public MainSceneTest {
protected:
    engine::ui::OnOffSwitch* Switch() { return Flow()->settings.online; }
    ui::OnlineNamePanel* NamePanel() { return Flow()->settings.onlineName; }
    bool NamePanelOpen() { return NamePanel()->gameObject()->ActiveSelf(); }
    std::string OnLabel() { return Switch()->onButton->GetComponentInChildren<engine::ui::Text>()->GetText(); }

    void OpenSettings() {
        Flow()->ShowSettingsUI();
        Frames(2);
    }
    // The player's keyboard: the text arrives with the next frame, as the platform gives it.
    void Type(const std::string& text, int erasures = 0) {
        E().GetInput().TextTyped(text);
        for (int i = 0; i < erasures; ++i) E().GetInput().EraseKey();
        Frames(1);
    }
};

TEST_F(OnlineSettingTest, OffUntilANameIsChosenThenKeptInTheSaveAndTurnedOffWithTheNameKept) {
    OpenSettings();
    ASSERT_NE(Switch(), nullptr);
    ASSERT_NE(NamePanel(), nullptr);
    EXPECT_TRUE(Switch()->offButton->ActiveSelf());
    EXPECT_FALSE(Switch()->onButton->ActiveSelf());
    EXPECT_FALSE(services::OnlineOn(E().Preferences()));
    EXPECT_FALSE(E().GetInput().TextWanted());

    TapWidget(Switch()->offButton);
    Frames(1);
    ASSERT_TRUE(NamePanelOpen());
    EXPECT_TRUE(E().GetInput().TextWanted()) << "the system's keyboard comes up with the panel";
    Type(" Ann 7x", 1);  // a typo erased
    EXPECT_EQ(NamePanel()->Typed(), " Ann 7");
    EXPECT_EQ(NamePanel()->field->GetText(), " Ann 7_");
    TapWidget(NamePanel()->okButton);
    Frames(2);
    EXPECT_FALSE(NamePanelOpen());
    EXPECT_TRUE(Flow()->settings.panel->ActiveSelf()) << "back on the settings";
    EXPECT_TRUE(services::OnlineOn(E().Preferences()));
    EXPECT_EQ(services::StoredOnlineName(E().Preferences()), "Ann 7") << "trimmed";
    EXPECT_TRUE(Switch()->onButton->ActiveSelf());
    EXPECT_FALSE(Switch()->offButton->ActiveSelf());
    EXPECT_EQ(OnLabel(), "ONLINE: Ann 7");
    Frames(2);
    EXPECT_FALSE(E().GetInput().TextWanted()) << "the keyboard goes with the panel";

    // A new run over the same save: still on, with the name.
    E().Preferences().Flush();
    StartEngine(kSeed, data_.Path());
    OpenSettings();
    EXPECT_TRUE(Switch()->onButton->ActiveSelf());
    EXPECT_EQ(OnLabel(), "ONLINE: Ann 7");

    // Off: nothing goes to the leaderboard, and the name waits for the next time.
    TapWidget(Switch()->onButton);
    Frames(1);
    EXPECT_FALSE(services::OnlineOn(E().Preferences()));
    EXPECT_TRUE(Switch()->offButton->ActiveSelf());
    EXPECT_FALSE(NamePanelOpen());
    TapWidget(Switch()->offButton);
    Frames(1);
    ASSERT_TRUE(NamePanelOpen());
    EXPECT_EQ(NamePanel()->Typed(), "Ann 7");
    // BACK leaves it off.
    E().GetInput().BackKey();
    Frames(2);
    EXPECT_FALSE(NamePanelOpen());
    EXPECT_TRUE(Flow()->settings.panel->ActiveSelf());
    EXPECT_FALSE(services::OnlineOn(E().Preferences()));
}

TEST_F(OnlineSettingTest, ANameTheLeaderboardWouldRefuseSaysWhyAndTurnsNothingOn) {
    struct Case {
        const char* typed;
        const char* reason;
    };
    const Case cases[] = {
        {"", "TOO SHORT: AT LEAST 3 CHARACTERS"},
        {"  ab  ", "TOO SHORT: AT LEAST 3 CHARACTERS"},
        {"Seventeen letters", "TOO LONG: AT MOST 16 CHARACTERS"},
        {"Ann!", "ONLY LETTERS, DIGITS AND SPACES"},
        {"Zo\xc3\xab", "ONLY LETTERS, DIGITS AND SPACES"},
    };
    OpenSettings();
    for (const Case& c : cases) {
        TapWidget(Switch()->offButton);
        Frames(1);
        ASSERT_TRUE(NamePanelOpen()) << c.typed;
        Type(c.typed, 0);
        TapWidget(NamePanel()->okButton);
        Frames(1);
        EXPECT_TRUE(NamePanelOpen()) << c.typed;
        EXPECT_TRUE(NamePanel()->note->Showing()) << c.typed;
        EXPECT_EQ(NamePanel()->note->line->GetText(), c.reason) << c.typed;
        EXPECT_FALSE(services::OnlineOn(E().Preferences())) << c.typed;
        EXPECT_EQ(services::StoredOnlineName(E().Preferences()), "") << c.typed;
        NamePanel()->Close();
        Frames(1);
    }
    // Erasing back to a good name is taken: UTF-8 letters go as one.
    TapWidget(Switch()->offButton);
    Frames(1);
    Type("Zo\xc3\xab", 1);
    Type("e12");
    EXPECT_TRUE(NamePanel()->Confirm());
    EXPECT_EQ(services::StoredOnlineName(E().Preferences()), "Zoe12");
}

}  // namespace
