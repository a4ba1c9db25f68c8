// Tests run in any order, many of them in one process (`--gtest_shuffle`, `--gtest_repeat`): each
// one starts with the stand-in services' switches as a fresh game has them, whatever the test
// before it left behind; and no test hands an address to the desktop's real opener (a mail program
// or a browser would open on a developer's machine): a test that looks at what is opened sets its
// own launcher.
#include <gtest/gtest.h>

#include "services/advertisement.h"
#include "services/application.h"

namespace {

class FreshStandIns : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        services::Advertisement::SetMode(services::AdsMode::Ready);
        services::Application::SetLauncher([](const std::vector<std::string>&) { return true; });
    }
};

const bool kInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStandIns);
    return true;
}();

}  // namespace
