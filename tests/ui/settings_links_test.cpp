// The settings panel reaches every link: RATE, MORE GAMES, the two social pages and CONTACT,
// each saying on the panel what became of it; CONTACT always gives the support address, with COPY.
#include <string>
#include <vector>

#include "engine/store/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "scenes/main_scene_fixture.h"
#include "services/application.h"
#include "services/clipboard.h"
#include "ui/app_info.h"
#include "ui/settings_pages.h"
#include "ui/status_note.h"
#include "ui/text_size_choice.h"

namespace {

class SettingsLinksTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        // The address is taken from the end of the command line, so argv must not be empty. The
        // attempt is recorded before the answer, so opened also holds launches that openerStarts
        // makes fail.
        services::Application::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return openerStarts;
        });
        services::Clipboard::SetWriter([this](const std::string& text) {
            // A refused write leaves clipboard holding the text of the last successful one.
            if (!clipboardWorks) return false;
            clipboard = text;
            return true;
        });
        TapWidget(Flow()->menuButtons->transform.Find("SettingsButton")->gameObject());
        ASSERT_TRUE(Flow()->settings.panel->ActiveSelf());
    }
    void TearDown() override {
        // Both lambdas captured this, which dies with the test; empty functions take their place
        // so that no later call goes through a dangling pointer.
        services::Application::SetLauncher({});
        services::Clipboard::SetWriter({});
        MainSceneTest::TearDown();
    }
    // Looked up on each call, not cached, because ReloadScene() in the layout test replaces the
    // scene's objects.
    ui::UIManager* Flow() { return E().FindObjectOfType<ui::UIManager>(); }
    ui::SettingsPages* Pages() { return Flow()->settings.panel->GetComponent<ui::SettingsPages>(); }
    // A control of the sheet, the page it is on shown (a hidden page takes no taps).
    engine::GameObject* OnSheet(const char* name) {
        engine::Transform& sheet = *Flow()->settings.panel->transform.Find("Sheet");
        if (engine::Transform* control = sheet.Find(name)) return control->gameObject();
        // A name not found under Game is taken to be on More, and the final Find is dereferenced
        // unchecked, so the name must exist on one of the two.
        const bool onGame = sheet.Find("Game")->Find(name) != nullptr;
        Pages()->Show(onGame ? ui::SettingsPages::Page::Game : ui::SettingsPages::Page::More);
        return sheet.Find(onGame ? "Game" : "More")->Find(name)->gameObject();
    }
    // The social buttons are children of Follow, so OnSheet first brings up the page Follow is on.
    engine::GameObject* Social(const char* name) { return OnSheet("Follow")->transform.Find(name)->gameObject(); }
    engine::GameObject* OnContact(const char* name) {
        return Flow()->contact.panel->transform.Find("Sheet")->Find(name)->gameObject();
    }
    // A hidden note reads as "", so comparing with a non-empty text also checks that the note is
    // showing.
    static std::string NoteOf(ui::StatusNote* note) { return note->Showing() ? note->line->GetText() : ""; }

    std::vector<std::string> opened;
    bool openerStarts = true;
    bool clipboardWorks = true;
    std::string clipboard;
};

TEST_F(SettingsLinksTest, EveryLinkOpensItsAddressOrSaysWhyNot) {
    struct Case {
        const char* name;
        bool social;
        const char* address;  // what the opener gets; "" when nothing opens on this desktop
        const char* note;
    };
    const Case cases[] = {
        {"Rate", false, "", "RATE US IN YOUR PHONE'S STORE"},
        {"MoreGames", false, "", "MORE GAMES ARE IN YOUR PHONE'S STORE"},
        {"Facebook", true, "https://facebook.com/endlessfairway", "OPENING FACEBOOK"},
        {"Twitter", true, "https://twitter.com/endlessfairway", "OPENING TWITTER"},
    };
    for (const Case& c : cases) {
        opened.clear();
        TapWidget(c.social ? Social(c.name) : OnSheet(c.name));
        // The whole vector is compared, so a second launch from one tap fails too: "Rate" expects
        // no entries, "Facebook" exactly one.
        EXPECT_EQ(opened, std::string(c.address).empty() ? std::vector<std::string>{}
                                                          : std::vector<std::string>{c.address})
            << c.name;
        EXPECT_EQ(NoteOf(Flow()->settings.linkNote), c.note) << c.name;
    }
    openerStarts = false;  // no browser could be started
    TapWidget(Social("Twitter"));
    EXPECT_EQ(NoteOf(Flow()->settings.linkNote), "COULD NOT OPEN TWITTER");
    E().RunSeconds(3);
    EXPECT_FALSE(Flow()->settings.linkNote->Showing()) << "the note goes after a moment";
}

TEST_F(SettingsLinksTest, MoreGamesLeadsToRealStorePagesNotPlaceholders) {
    ui::AppInfo* info = ui::AppInfo::Instance();
    for (const std::string& page : {info->PLAYSTORE_HOMEPAGE, info->APPSTORE_HOMEPAGE}) {
        EXPECT_TRUE(services::Application::IsOpenableAddress(page)) << page;
        EXPECT_EQ(page.find('['), std::string::npos) << page;
    }
}

TEST_F(SettingsLinksTest, ContactGivesTheAddressWhetherOrNotMailOpens) {
    for (bool mailOpens : {true, false}) {
        // The failing round still expects one entry in opened, since the launcher records the
        // attempt before refusing it.
        openerStarts = mailOpens;
        opened.clear();
        TapWidget(OnSheet("Contact"));
        ASSERT_EQ(opened.size(), 1u);
        // rfind with position 0 can match only at the start, so a result of 0 means the address
        // begins with this prefix; the subject's text is left open.
        EXPECT_EQ(opened[0].rfind("mailto:support@endless-fairway.example?subject=", 0), 0u) << opened[0];
        ASSERT_TRUE(Flow()->contact.panel->ActiveSelf()) << "mail opens: " << mailOpens;
        EXPECT_EQ(Flow()->contact.supportAddressText->GetText(), "support@endless-fairway.example");
        // Going back also uncovers the settings sheet, where the second round taps Contact again.
        TapWidget(OnContact("Back"));
        EXPECT_FALSE(Flow()->contact.panel->ActiveSelf());
        EXPECT_TRUE(Flow()->settings.panel->ActiveSelf()) << "BACK returns to the settings";
    }
}

TEST_F(SettingsLinksTest, CopyPutsTheAddressOnTheClipboardAndSaysSo) {
    TapWidget(OnSheet("Contact"));
    TapWidget(OnContact("Copy"));
    EXPECT_EQ(clipboard, "support@endless-fairway.example");
    EXPECT_EQ(NoteOf(Flow()->contact.note), "ADDRESS COPIED");
    clipboardWorks = false;
    TapWidget(OnContact("Copy"));
    // Only the note is checked here, as clipboard still holds the address from the first copy.
    EXPECT_EQ(NoteOf(Flow()->contact.note), "COULD NOT COPY: NO CLIPBOARD");
}

TEST_F(SettingsLinksTest, BackClosesTheContactPanelThenTheSettings) {
    TapWidget(OnSheet("Contact"));
    E().GetInput().BackKey();
    Frames(2);
    EXPECT_FALSE(Flow()->contact.panel->ActiveSelf());
    EXPECT_TRUE(Flow()->settings.panel->ActiveSelf());
    E().GetInput().BackKey();
    Frames(2);
    EXPECT_FALSE(Flow()->settings.panel->ActiveSelf());
    EXPECT_TRUE(Flow()->menuButtons->ActiveSelf());
}

// Each page with the tabs and CLOSE, at every text size: every control on the sheet, none on
// another, the sheet inside the view.
TEST_F(SettingsLinksTest, EveryControlOfEachPageLiesOnItsSheetApartFromTheOthersAtEveryTextSize) {
    const std::vector<const char*> pages[] = {
        {"GameTab", "MoreTab", "SoundOn", "MusicOn", "PreviewOn", "GhostsOn", "TextSize", "ReducedMotionOff", "Language",
         "OnlineOff", "Close"},
        {"GameTab", "MoreTab", "Rate", "MoreGames", "Follow", "Contact", "Note", "Close"}};
    for (int percent : ui::TextSizeChoice::kSizes) {
        // The size is stored before the reload so that the new scene starts with it; the settings
        // that SetUp opened must then be opened again.
        E().Preferences().SetInt(ui::TextSizeChoice::kKey, percent);
        E().ReloadScene();
        Frames(2);
        TapWidget(Flow()->menuButtons->transform.Find("SettingsButton")->gameObject());
        ASSERT_TRUE(Flow()->settings.panel->ActiveSelf());
        const engine::ui::Rect view = engine::ui::ScreenPlacement().rect;
        engine::Transform& sheet = *Flow()->settings.panel->transform.Find("Sheet");
        const engine::ui::Rect bounds = sheet.gameObject()->GetComponent<engine::ui::UIRect>()->ScreenBounds();
        auto inside = [](engine::ui::Rect r, engine::ui::Rect in) {
            // The 0.01 slack absorbs float rounding: against a right edge of 500, a control ending
            // at 500.005 passes and one ending at 500.02 fails.
            return r.x >= in.x - 0.01f && r.y >= in.y - 0.01f && r.Right() <= in.Right() + 0.01f && r.Top() <= in.Top() + 0.01f;
        };
        EXPECT_TRUE(inside(bounds, view)) << percent << "%: the sheet leaves the view";
        auto overlap = [](engine::ui::Rect a, engine::ui::Rect b) {
            // The comparisons are strict, so touching edges do not count: spans 0 to 100 and 100
            // to 200 fail the test 100 < 100.
            return a.x < b.Right() && b.x < a.Right() && a.y < b.Top() && b.y < a.Top();
        };
        for (const auto& names : pages) {
            std::vector<std::pair<std::string, engine::ui::Rect>> controls;
            for (const char* name : names)
                controls.emplace_back(name, OnSheet(name)->GetComponent<engine::ui::UIRect>()->ScreenBounds());
            for (size_t i = 0; i < controls.size(); ++i) {
                EXPECT_TRUE(inside(controls[i].second, bounds)) << percent << "%: " << controls[i].first;
                // Starting at i + 1 compares each pair once and no control with itself: the 11
                // names of the first page give 55 pairs.
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(overlap(controls[i].second, controls[j].second))
                        << percent << "%: " << controls[i].first << " " << controls[j].first;
            }
        }
    }
}

}  // namespace
