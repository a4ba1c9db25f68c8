// Names, secrets and rate limits: the checks every submission passes before its game is played.
#include <gtest/gtest.h>

#include "players.h"
#include "rate_limiter.h"
#include "submission_rules.h"

namespace {

TEST(PlayerNames, AreThreeToSixteenLettersDigitsOrSpacesOnceTrimmed) {
    struct Case {
        const char* raw;
        const char* name;   // "" when refused
        const char* error;  // a word of the reason
    };
    // Both limits are tried from each side: the sixteen letters to p pass, and adding q is one too
    // many. Length counts after trimming, so the eight characters around "Al" are refused as two,
    // while spaces alone count as empty.
    const Case cases[] = {
        {"Ann", "Ann", ""},
        {"   Ann Lee  ", "Ann Lee", ""},
        {"abcdefghijklmnop", "abcdefghijklmnop", ""},
        {" 42 x", "42 x", ""},
        {"Al", "", "at least 3"},
        {"   Al   ", "", "at least 3"},
        {"abcdefghijklmnopq", "", "at most 16"},
        {"", "", "empty"},
        {"      ", "", "empty"},
        {"Ann-Lee", "", "letters"},
        {"Ann\tLee", "", "letters"},
        {"Zo\xc3\xab", "", "letters"},
        {"Ann\nLee", "", "letters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        const server::NameCheck check = server::CheckName(c.raw);
        EXPECT_EQ(check.name, c.name);
        // An accepted case has "" here, which find meets at position 0 in whatever text; the next
        // check is the one that demands no error.
        EXPECT_NE(check.error.find(c.error), std::string::npos) << check.error;
        EXPECT_EQ(check.error.empty(), std::string(c.error).empty());
    }
}

TEST(PlayerSecrets, OnlyTheSecretItselfMatchesItsSaltedHash) {
    ASSERT_TRUE(server::InitCrypto());
    const std::string secret = server::RandomHex(32);
    ASSERT_TRUE(server::IsSecret(secret));
    const server::SecretHash stored = server::HashSecret(secret);
    EXPECT_TRUE(server::SecretMatches(secret, stored));
    std::string oneOff = secret;
    // A last digit of 0 becomes 1 and any other becomes 0, so the copy differs in exactly one
    // place.
    oneOff.back() = oneOff.back() == '0' ? '1' : '0';
    EXPECT_FALSE(server::SecretMatches(oneOff, stored));
    // A stored record lacking its hash or its salt must match nothing, not even the true secret.
    EXPECT_FALSE(server::SecretMatches(secret, {stored.salt, {}}));
    EXPECT_FALSE(server::SecretMatches(secret, {{}, stored.hash}));
    // Salted: the same secret hashes differently twice.
    EXPECT_NE(server::HashSecret(secret).hash, stored.hash);
    EXPECT_FALSE(server::IsPlayerId("0123456789ABCDEF0123456789abcdef"));
    EXPECT_TRUE(server::IsPlayerId(server::RandomHex(16)));
}

TEST(RateLimits, ABurstIsAllowedThenRefusedForThatKeyOnly) {
    // The loop uses up the burst of 3, so the fourth call for "a" is refused; "b" has its own
    // count.
    server::RateLimiter limiter(0.001, 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a"));
    EXPECT_FALSE(limiter.Allow("a"));
    EXPECT_TRUE(limiter.Allow("b"));
}

TEST(DayBefore, CrossesMonthsYearsAndLeapDays) {
    // The parentheses around each Date keep the macro from splitting its arguments at the commas
    // inside the braces. 2028 is a leap year and 2027 is not, hence 29 and 28 February.
    EXPECT_EQ(server::DayBefore({2027, 1, 6}), (daily::Date{2027, 1, 5}));
    EXPECT_EQ(server::DayBefore({2027, 1, 1}), (daily::Date{2026, 12, 31}));
    EXPECT_EQ(server::DayBefore({2028, 3, 1}), (daily::Date{2028, 2, 29}));
    EXPECT_EQ(server::DayBefore({2027, 3, 1}), (daily::Date{2027, 2, 28}));
}

TEST(RankKeys, StrokesForTheDayAndLevelsHolesThenStrokesForEndless) {
    using server::RankKey;
    using replay::ModeKind;
    // A smaller key ranks higher. In Endless, five holes in 90 strokes beat four holes in 1, and
    // strokes decide only between equal holes.
    EXPECT_LT(RankKey(ModeKind::Daily, 9, 20), RankKey(ModeKind::Daily, 9, 21));
    EXPECT_LT(RankKey(ModeKind::Endless, 5, 90), RankKey(ModeKind::Endless, 4, 1));
    EXPECT_LT(RankKey(ModeKind::Endless, 5, 10), RankKey(ModeKind::Endless, 5, 11));
}

}  // namespace
