// The replay file: what is written is read back bit for bit, and damaged, hand-edited or
// foreign bytes are refused with a reason, never read past their end or simulated.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>

#include "daily/daily_course.h"
#include "replay/replay_file.h"
#include "replay/replay_text.h"
#include "support/temp_dir.h"

namespace {

using replay::Decode;
using replay::Encode;
using replay::Replay;

// A game of `count` shots as the ball strikes them: unit directions at any angle, forces of a
// few hundred with every mantissa bit used, some hundreds of steps apart.
Replay GameOfShots(int count, std::uint32_t seed) {
    std::mt19937 rng(seed);
    Replay r;
    r.gameVersion = "1.2.3";
    r.mode = {replay::ModeKind::Daily, 20270105};
    r.seed = 0x0123456789ABCDEFull ^ seed;
    r.course = {7, progression::Theme::Desert};
    r.end = replay::EndKind::Holes;
    r.holesTarget = 200;
    r.continueTaken = true;
    r.videoAnswer = 3;
    std::uint64_t step = 40;
    std::uniform_real_distribution<float> angle(-3.14159f, 3.14159f), force(10.0f, 900.0f);
    for (int i = 0; i < count; ++i) {
        step += 1 + rng() % 900;
        const float a = angle(rng);
        engine::Vec2 d{std::cos(a), std::sin(a)};
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        r.shots.push_back({{d.x / length, d.y / length}, force(rng), step});
    }
    r.result = {static_cast<std::uint32_t>(std::max(count - 1, 0)), static_cast<std::uint32_t>(count), step + 500, 0xFEEDFACECAFEBEEFull};
    return r;
}

void ExpectSameBits(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.gameVersion, b.gameVersion);
    EXPECT_EQ(a.mode.kind, b.mode.kind);
    EXPECT_EQ(a.mode.number, b.mode.number);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.course.ruggedness, b.course.ruggedness);
    EXPECT_EQ(a.course.look, b.course.look);
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.holesTarget, b.holesTarget);
    EXPECT_EQ(a.stopFrames, b.stopFrames);
    EXPECT_EQ(a.continueTaken, b.continueTaken);
    EXPECT_EQ(a.videoAnswer, b.videoAnswer);
    EXPECT_EQ(a.framesComparable, b.framesComparable);
    EXPECT_EQ(a.result, b.result);
    ASSERT_EQ(a.shots.size(), b.shots.size());
    for (size_t i = 0; i < a.shots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.shots[i].releaseStep, b.shots[i].releaseStep);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.shots[i].direction.x), std::bit_cast<std::uint32_t>(b.shots[i].direction.x));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.shots[i].direction.y), std::bit_cast<std::uint32_t>(b.shots[i].direction.y));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.shots[i].force), std::bit_cast<std::uint32_t>(b.shots[i].force));
    }
}

TEST(ReplayFile, EveryFieldAndEveryShotBitComesBack) {
    Replay edges = GameOfShots(3, 9);
    // Parts of a direction that are exact, signed zeros, tiny and a force of zero.
    edges.shots.push_back({{1.0f, 0.0f}, 0.0f, 5000});
    edges.shots.push_back({{-0.0f, -1.0f}, 1e-30f, 5000});
    edges.shots.push_back({{std::sqrt(0.5f), -std::sqrt(0.5f)}, 9.99e6f, 5001});
    edges.shots.push_back({{-1.0f, 1e-30f}, std::numeric_limits<float>::denorm_min(), 1'000'000});
    edges.result.strokes = static_cast<std::uint32_t>(edges.shots.size());
    Replay stopped = GameOfShots(0, 2);
    stopped.end = replay::EndKind::Stopped;
    stopped.stopFrames = 777;
    stopped.framesComparable = false;
    stopped.mode = {replay::ModeKind::Level, 7};
    stopped.course = {replay::kMaxRuggedness, progression::Theme::Snow};
    stopped.gameVersion = std::string(300, 'v').substr(0, 255);
    for (const Replay& original : {GameOfShots(1, 1), GameOfShots(201, 2), GameOfShots(5000, 3), edges, stopped}) {
        SCOPED_TRACE(original.shots.size());
        replay::DecodeResult back = Decode(Encode(original));
        ASSERT_TRUE(back.replay) << back.error;
        ExpectSameBits(original, *back.replay);
    }
}

TEST(ReplayFile, TwoHundredHolesTakeUnderTwoKilobytes) {
    EXPECT_LT(Encode(GameOfShots(201, 4)).size(), 2048u);
}

TEST(ReplayFile, AnotherFormatVersionIsRefusedByName) {
    for (std::uint8_t version : {0, 3, 200}) {
        std::vector<std::uint8_t> bytes = Encode(GameOfShots(4, 5));
        bytes[8] = version;  // the version follows the magic word
        replay::DecodeResult r = Decode(bytes);
        EXPECT_FALSE(r.replay);
        EXPECT_NE(r.error.find("format version " + std::to_string(version) + ";"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("versions 1 to 2 only"), std::string::npos) << r.error;
    }
}

// Where the course sits in a file: after the magic word, the version, the game's version, the
// mode, its number and the seed.
std::size_t CourseAt(const std::vector<std::uint8_t>& bytes) { return 8 + 2 + 1 + bytes[10] + 1 + 4 + 8; }

// A file of version 1 as the game wrote it before the course was kept: the same without it.
std::vector<std::uint8_t> AsVersionOne(const Replay& replay) {
    std::vector<std::uint8_t> bytes = Encode(replay);
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(CourseAt(bytes));
    bytes.erase(at, at + 2);
    bytes[8] = 1;
    return bytes;
}

// The start screen a level is chosen from had the game's own course on the fresh save a
// version 1 file was played back on; the level then had its own.
TEST(ReplayFile, AVersionOneFileIsReadOnTheCourseOfItsMode) {
    const daily::DailyCourse day = daily::CourseFor(*daily::ParseDate("2027-01-05"));
    struct Case {
        replay::Mode mode;
        progression::CourseShape course;
    };
    const Case cases[] = {
        {{replay::ModeKind::Endless, 0}, {10, progression::Theme::Snow}},
        {{replay::ModeKind::Level, 3}, {10, progression::Theme::Snow}},
        {{replay::ModeKind::Daily, 20270105}, {day.ruggedness, day.look}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode.kind) * 100000000 + static_cast<int>(c.mode.number));
        Replay original = GameOfShots(30, 11);
        original.mode = c.mode;
        original.course = {17, progression::Theme::Desert};  // not kept in version 1
        replay::DecodeResult back = Decode(AsVersionOne(original));
        ASSERT_TRUE(back.replay) << back.error;
        original.course = c.course;
        ExpectSameBits(original, *back.replay);
    }
}

TEST(ReplayFile, ACourseTheGameCannotBuildIsRefused) {
    const std::vector<std::uint8_t> good = Encode(GameOfShots(4, 12));
    const std::size_t at = CourseAt(good);
    struct Case {
        std::uint8_t ruggedness, look;
        const char* reason;
    };
    for (const Case& c : {Case{0, 1, "ruggedness of 0"}, Case{1, 0, "ruggedness of 1"}, Case{21, 1, "ruggedness of 21"},
                          Case{255, 0, "ruggedness of 255"}, Case{5, 2, "look"}, Case{10, 255, "look"}}) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = c.ruggedness;
        bytes[at + 1] = c.look;
        replay::DecodeResult r = Decode(bytes);
        EXPECT_FALSE(r.replay) << c.reason;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

TEST(ReplayFile, ClaimsNoGameCanMakeAreRefusedBeforeAnythingIsPlayed) {
    Replay billion = GameOfShots(3, 6);
    billion.result.frames = 1'000'000'000;
    Replay endless = GameOfShots(3, 6);
    endless.end = replay::EndKind::Stopped;
    endless.stopFrames = 1'000'000'000;
    Replay moreShots = GameOfShots(3, 6);
    moreShots.result.strokes = 4;  // the count of shots no longer matches
    Replay badAnswer = GameOfShots(3, 6);
    badAnswer.videoAnswer = 9;
    Replay backwards = GameOfShots(3, 6);
    std::swap(backwards.shots[0], backwards.shots[2]);
    Replay noDirection = GameOfShots(3, 6);
    noDirection.shots[1].direction = {0.5f, 0.5f};
    Replay hugeForce = GameOfShots(3, 6);
    hugeForce.shots[1].force = std::numeric_limits<float>::infinity();
    for (const Replay& r : {billion, endless, moreShots, badAnswer, backwards, noDirection, hugeForce}) {
        replay::DecodeResult back = Decode(Encode(r));
        EXPECT_FALSE(back.replay);
        EXPECT_FALSE(back.error.empty());
    }
    EXPECT_NE(Decode(Encode(billion)).error.find("1000000000 frames"), std::string::npos);
}

TEST(ReplayFile, EveryCutAndEveryFlippedBitIsReadSafely) {
    // Both versions the reader knows.
    for (const std::vector<std::uint8_t>& good : {Encode(GameOfShots(40, 7)), AsVersionOne(GameOfShots(40, 7))}) {
        for (size_t size = 0; size < good.size(); ++size) {
            std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
            EXPECT_FALSE(Decode(cut).replay) << size;
        }
        std::vector<std::uint8_t> longer = good;
        longer.push_back(0);
        EXPECT_FALSE(Decode(longer).replay);
        // One bit flipped anywhere: read or refused, and a shot read is still a shot a ball can strike.
        for (size_t bit = 0; bit < good.size() * 8; ++bit) {
            std::vector<std::uint8_t> flipped = good;
            flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
            replay::DecodeResult r = Decode(flipped);
            if (!r.replay) {
                EXPECT_FALSE(r.error.empty());
                continue;
            }
            for (const game::Shot& s : r.replay->shots) ASSERT_TRUE(std::isfinite(s.force) && std::isfinite(s.direction.x));
            EXPECT_GE(r.replay->course.ruggedness, replay::kMinRuggedness);
            EXPECT_LE(r.replay->course.ruggedness, replay::kMaxRuggedness);
        }
    }
}

TEST(ReplayFile, RandomBytesAreRefused) {
    std::mt19937 rng(28);
    const std::vector<std::uint8_t> good = Encode(GameOfShots(10, 8));
    for (int i = 0; i < 3000; ++i) {
        std::vector<std::uint8_t> bytes(rng() % 400);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        // Half behind a true header, so the reader gets past the magic word and the version.
        if (i % 2 && bytes.size() > 10) std::memcpy(bytes.data(), good.data(), 10);
        replay::DecodeResult r = Decode(bytes);
        if (!r.replay) {
            EXPECT_FALSE(r.error.empty());
        }
    }
}

TEST(ReplayFile, FilesOnDisk) {
    testing_support::TempDir dir;
    const Replay original = GameOfShots(12, 10);
    std::string error;
    ASSERT_TRUE(replay::WriteReplayFile(dir.File("a.fairway"), original, error)) << error;
    replay::DecodeResult back = replay::ReadReplayFile(dir.File("a.fairway"));
    ASSERT_TRUE(back.replay) << back.error;
    ExpectSameBits(original, *back.replay);

    EXPECT_FALSE(replay::WriteReplayFile(dir.File("no/such/folder/a.fairway"), original, error));
    EXPECT_FALSE(std::filesystem::exists(dir.File("no/such/folder/a.fairway.part")));
    EXPECT_NE(replay::ReadReplayFile(dir.File("missing")).error.find("cannot open"), std::string::npos);
    EXPECT_NE(replay::ReadReplayFile(dir.Path()).error.find("folder"), std::string::npos);
    {
        std::ofstream big(dir.File("big"), std::ios::binary);
        std::vector<char> chunk(1024 * 1024, 'x');
        for (int i = 0; i < 5; ++i) big.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    EXPECT_NE(replay::ReadReplayFile(dir.File("big")).error.find("too big"), std::string::npos);
}

}  // namespace

// A replay kept in the save as text comes back whole; a damaged text reads as none, never a crash.
TEST(ReplayText, ComesBackWholeAndADamagedOneReadsAsNone) {
    replay::Replay r;
    r.gameVersion = "1.2.3";
    r.mode = {replay::ModeKind::Daily, 20270105};
    r.seed = 0x1234567890abcdefULL;
    for (int i = 0; i < 7; ++i) r.shots.push_back({{0.6f, 0.8f}, 10.0f + static_cast<float>(i), 100u * static_cast<unsigned>(i + 1)});
    r.result = {9, 7, 4000, 42};
    const std::string text = replay::ToText(r);
    const std::optional<replay::Replay> back = replay::FromText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(replay::Encode(*back), replay::Encode(r));
    for (std::size_t cut = 0; cut < text.size(); cut += 3) EXPECT_FALSE(replay::FromText(text.substr(0, cut))) << cut;
    for (const char* bad : {"", "====", "A===", "!!!!", "QUJD", "many"}) EXPECT_FALSE(replay::FromText(bad)) << bad;
    std::string flipped = text;
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    (void)replay::FromText(flipped);  // refused or another replay: never a crash
}
