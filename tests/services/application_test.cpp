#include "services/application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "services/process_launcher.h"
#include "services/url_escape.h"
#include "service_test_support.h"

namespace {

using services::Application;

class OpenUrlTest : public services_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Returning true plays the part of a successful start, so OpenURL reports success without
        // running anything.
        Application::SetLauncher([this](const std::vector<std::string>& argv) {
            launched_.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        // The recording launcher captures this fixture and is held statically, so it must be
        // cleared before the fixture is destroyed.
        Application::SetLauncher({});
        ServicesFixture::TearDown();
    }
    std::vector<std::vector<std::string>> launched_;
};

TEST_F(OpenUrlTest, OpensOnlyWebMailAndStoreAddresses) {
    // The scheme is matched without regard to case, yet the address is passed on exactly as
    // written, capitals included.
    for (const char* good : {"https://example.com/fairway", "http://example.com", "HTTPS://EXAMPLE.COM", "mailto:help@example.com?subject=Hi",
                             "market://details?id=com.endlessfairway.game"}) {
        launched_.clear();
        EXPECT_TRUE(Application::OpenURL(good)) << good;
        ASSERT_EQ(launched_.size(), 1u) << good;
        EXPECT_EQ(launched_[0], (std::vector<std::string>{"xdg-open", good}));
    }
    launched_.clear();
    // The explicit length keeps the zero byte: 20 characters, the zero and "evil" make 25. Without
    // it the string would end at the zero and be an acceptable address.
    const std::string withNul("https://example.com/\0evil", 25);
    for (const std::string& bad : std::vector<std::string>{"", "https", "https:", "javascript:alert(1)", "file:///etc/passwd", "ftp://example.com", "-https://x",
                            "data:text/html,hi", "/usr/bin/xterm", "xdg-open https://example.com", " https://example.com",
                            "https://example.com/\nrm -rf ~", withNul}) {
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
    }
    EXPECT_TRUE(launched_.empty());
    EXPECT_TRUE(E().LogContains("OpenURL: refused \"javascript:alert(1)\""));
    EXPECT_TRUE(E().LogContains("\\x0arm -rf ~"));  // the log line shows a newline, it does not contain one
}

// The whole address must be a single element of the argument list, with quotes, spaces and
// semicolons neither escaped nor removed.
TEST_F(OpenUrlTest, ShellCharactersReachTheOpenerAsOneUntouchedArgument) {
    for (const char* address : {"https://example.com/a; rm -rf ~", "mailto:x@example.com?subject=\"Hi\" 'there'",
                                "https://example.com/$(reboot)`id`|cat&&ls>out"}) {
        launched_.clear();
        ASSERT_TRUE(Application::OpenURL(address));
        ASSERT_EQ(launched_.size(), 1u);
        EXPECT_EQ(launched_[0], (std::vector<std::string>{"xdg-open", address}));
    }
}

TEST_F(OpenUrlTest, FailedLaunchIsLoggedAndReported) {
    Application::SetLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(E().LogContains("OpenURL: could not start xdg-open"));
}

TEST(ProcessLauncherTest, ArgumentsArriveVerbatimWithoutAShell) {
    services_test::TempDir dir;
    // Through a shell these would split, expand or chain; started directly they name one file.
    const std::string name = "a; touch pwned 'q' \"dq\" $(id) `id` *";
    const std::filesystem::path target = std::filesystem::path(dir.Path()) / name;
    ASSERT_TRUE(services::LaunchDetached({"touch", target.string()}));
    // LaunchDetached does not wait for the program to end, so the file is polled for, up to 500
    // times 10 ms, or about five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(target); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(target));
    // A little more time lets any stray extra file appear before the entries are counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 1);
    // A shell would have run "touch pwned" as a command of its own, leaving that file in the
    // working directory.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

// A program that cannot be found has to be reported to the caller as false, not lost in the
// detached process.
TEST(ProcessLauncherTest, MissingProgramOrEmptyListIsNotStarted) {
    EXPECT_FALSE(services::LaunchDetached({"fairway-no-such-program-here", "x"}));
    EXPECT_FALSE(services::LaunchDetached({}));
}

// Escaping works byte by byte: the accented letter is two bytes in UTF-8 and becomes two escapes,
// %C3%A9. Letters, digits and the marks - . _ * pass unchanged.
TEST(EscapeUrlTest, FormEncodesWithSpacesAsPercentTwenty) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"Endless Fairway [0.1.0] Support", "Endless%20Fairway%20%5B0.1.0%5D%20Support"},
        {"", ""},
        {"a+b", "a%2Bb"},  // a real plus stays a plus, not a space
        {"Az09-._*", "Az09-._*"},
        {"&=?/#%", "%26%3D%3F%2F%23%25"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"line\nbreak", "line%0Abreak"},
    };
    for (const auto& c : cases) EXPECT_EQ(services::EscapeURL(c.text), c.escaped) << c.text;
}

TEST_F(OpenUrlTest, PlatformIdentityAndQuit) {
    EXPECT_EQ(Application::Platform(), services::RuntimePlatform::Desktop);
    EXPECT_EQ(Application::Version(), FAIRWAY_VERSION);
    EXPECT_FALSE(Application::Identifier().empty());
    EXPECT_FALSE(E().QuitRequested());
    // Quit only records a request; the engine is still alive afterwards and can be asked about it.
    Application::Quit();
    EXPECT_TRUE(E().QuitRequested());
}

}  // namespace
