// The settings panel reaches every link: RATE, MORE GAMES, the two social pages and CONTACT,
// each saying on the panel what became of it; CONTACT always gives the support address, with COPY.
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "scenes/main_scene_fixture.h"
#include "services/application.h"
#include "services/clipboard.h"
#include "ui/app_info.h"
#include "ui/status_note.h"

namespace {

class SettingsLinksTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        services::Application::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return openerStarts;
        });
        services::Clipboard::SetWriter([this](const std::string& text) {
            if (!clipboardWorks) return false;
            clipboard = text;
            return true;
        });
        TapWidget(Flow()->menuButtons->transform.Find("SettingsButton")->gameObject());
        ASSERT_TRUE(Flow()->settings.panel->ActiveSelf());
    }
    void TearDown() override {
        services::Application::SetLauncher({});
        services::Clipboard::SetWriter({});
        MainSceneTest::TearDown();
    }
    ui::UIManager* Flow() { return E().FindObjectOfType<ui::UIManager>(); }
    engine::GameObject* OnSheet(const char* name) {
        return Flow()->settings.panel->transform.Find("Sheet")->Find(name)->gameObject();
    }
    engine::GameObject* Social(const char* name) {
        return Flow()->settings.panel->transform.Find("Sheet")->Find("Follow")->Find(name)->gameObject();
    }
    engine::GameObject* OnContact(const char* name) {
        return Flow()->contact.panel->transform.Find("Sheet")->Find(name)->gameObject();
    }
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
        openerStarts = mailOpens;
        opened.clear();
        TapWidget(OnSheet("Contact"));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].rfind("mailto:support@endless-fairway.example?subject=", 0), 0u) << opened[0];
        ASSERT_TRUE(Flow()->contact.panel->ActiveSelf()) << "mail opens: " << mailOpens;
        EXPECT_EQ(Flow()->contact.supportAddressText->GetText(), "support@endless-fairway.example");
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

TEST_F(SettingsLinksTest, EveryControlOfThePanelLiesOnItsSheetApartFromTheOthers) {
    engine::Transform& sheet = *Flow()->settings.panel->transform.Find("Sheet");
    const engine::ui::Rect bounds = sheet.gameObject()->GetComponent<engine::ui::UIRect>()->ScreenBounds();
    std::vector<std::pair<std::string, engine::ui::Rect>> controls;
    for (const char* name : {"SoundOn", "MusicOn", "PreviewOn", "Rate", "MoreGames", "Follow", "Contact", "Close"})
        controls.emplace_back(name, OnSheet(name)->GetComponent<engine::ui::UIRect>()->ScreenBounds());
    auto inside = [&](engine::ui::Rect r) {
        return r.x >= bounds.x && r.y >= bounds.y && r.Right() <= bounds.Right() && r.Top() <= bounds.Top();
    };
    auto overlap = [](engine::ui::Rect a, engine::ui::Rect b) {
        return a.x < b.Right() && b.x < a.Right() && a.y < b.Top() && b.y < a.Top();
    };
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(inside(controls[i].second)) << controls[i].first;
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(overlap(controls[i].second, controls[j].second)) << controls[i].first << " " << controls[j].first;
    }
}

}  // namespace
