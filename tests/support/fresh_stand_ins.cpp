// Tests run in any order, many of them in one process (`--gtest_shuffle`, `--gtest_repeat`): each
// one starts with the stand-in services' switches as a fresh game has them, whatever the test
// before it left behind.
#include <gtest/gtest.h>

#include "services/advertisement.h"

namespace {

class FreshStandIns : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { services::Advertisement::SetMode(services::AdsMode::Ready); }
};

const bool kInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStandIns);
    return true;
}();

}  // namespace
