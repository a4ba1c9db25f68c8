// The links that leave the game: the support mail, the store and social pages.
#include <string>
#include <vector>

#include "scenes/main_scene_fixture.h"
#include "services/application.h"
#include "ui/app_info.h"
#include "ui/utilities.h"

namespace {

// Calls the link helpers directly, without the settings panel, and checks the addresses that reach
// the launcher. The launcher is replaced by one that records the last argument and reports
// success, so an empty list means that nothing was opened.
class LinksTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        services::Application::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    void TearDown() override {
        // The lambda points at this fixture and must not outlive it.
        services::Application::SetLauncher({});
        MainSceneTest::TearDown();
    }
    std::vector<std::string> opened;
};

TEST_F(LinksTest, TheSupportMailWritesSpacesAsPercentTwenty) {
    // Spaces must not become '+', which a mail program would show as a plus sign.
    EXPECT_EQ(ui::Utilities::EscapeURL("Endless Fairway [0.1] Support"), "Endless%20Fairway%20%5B0.1%5D%20Support");
    ui::Utilities::ContactUs();
    ASSERT_EQ(opened.size(), 1u);
    const std::string& mail = opened[0];
    // The version between the brackets is left open, so a new version does not break the test.
    EXPECT_EQ(mail.rfind("mailto:support@endless-fairway.example?subject=Endless%20Fairway%20%5B", 0), 0u) << mail;
    EXPECT_NE(mail.find("%5D%20Support&body="), std::string::npos) << mail;
    EXPECT_EQ(mail.find('+'), std::string::npos);
    EXPECT_EQ(mail.find(' '), std::string::npos);
}

TEST_F(LinksTest, StoreLinksDoNothingOnTheDesktopAndSocialPagesOpen) {
    ui::Utilities::RateApp();
    ui::Utilities::ShowMoreGames();
    EXPECT_TRUE(opened.empty());
    ui::Utilities::OpenTwitterPage();
    ui::Utilities::OpenFacebookPage();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://twitter.com/endlessfairway", "https://facebook.com/endlessfairway"}));
}

TEST_F(LinksTest, LinksAreCompletedOnceAcrossReloads) {
    ui::AppInfo* info = ui::AppInfo::Instance();
    // A copy, not a reference, or the last check would compare the link with itself. Completing
    // the link a second time would make the two differ.
    std::string link = info->TWITTER_LINK;
    GM()->Back();
    Frames(3);
    GM()->Back();
    Frames(3);
    EXPECT_EQ(ui::AppInfo::Instance(), info);
    EXPECT_EQ(info->TWITTER_LINK, link);
}

TEST_F(LinksTest, OnlyWebMailAndStoreAddressesOpen) {
    // Three schemes that are not on the list and one text that is no address at all; none may
    // reach the launcher.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "sh -c ls"})
        EXPECT_FALSE(services::Application::OpenURL(refused)) << refused;
    EXPECT_TRUE(opened.empty());
    // The refusal must leave a trace in the log; one of these wordings is enough.
    EXPECT_TRUE(E().LogContains("refused") || E().LogContains("Refused") || E().LogContains("not opened"));
}

}  // namespace
