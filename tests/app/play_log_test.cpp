// The play log the screen tour reads: each sunk hole's moments with their frames, the ball on the
// hole line first, then what answers it.
#include <fstream>
#include <map>
#include <string>

#include "app/play_log.h"
#include "scenes/main_scene_fixture.h"

namespace {

class PlayLogTest : public MainSceneTest {
protected:
    // The first frame each moment came in, by what the line says.
    std::map<std::string, int> FirstFrames(const std::string& path) {
        std::map<std::string, int> first;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            int frame = 0;
            char what[200] = {};
            if (std::sscanf(line.c_str(), "frame %d: %199[^\n]", &frame, what) != 2) {
                ADD_FAILURE() << "not a line of the log: " << line;
                continue;
            }
            first.emplace(what, frame);
        }
        return first;
    }
};

TEST_F(PlayLogTest, GivesTheFrameOfTheBallOnTheHoleLineAndOfTheSinksAnswer) {
    const std::string path = data_.Path() + "/play.log";
    app::PlayLog log(path);
    ASSERT_TRUE(log.IsOpen());
    StartPlaying();
    WaitForRest();
    // Dropped just above the cup's bottom: it falls onto the hole line.
    const engine::Vec3 bottom = Current()->WorldPoint(Current()->middlePoint);
    Ball()->transform().SetPosition({bottom.x, bottom.y + 1.5f, 5});
    Ball()->myRB->SetVelocity({0, 0});
    int frame = 0;
    ASSERT_TRUE(RunUntil([&] {
        log.AfterFrame(static_cast<std::uint64_t>(++frame));
        return GameRound()->Score() == 1 && frame > 30;
    }, 600));
    const auto first = FirstFrames(path);
    ASSERT_TRUE(first.count("the ball touches the hole line"));
    const int touch = first.at("the ball touches the hole line");
    EXPECT_GT(touch, 1) << "it fell from above the line";
    for (const char* answer : {"the sink's sound starts", "the callout \"+3\" shows", "the score counts the hole (1)"}) {
        ASSERT_TRUE(first.count(answer)) << answer;
        EXPECT_GE(first.at(answer), touch) << answer;
        EXPECT_LE(first.at(answer), touch + 3) << answer;
    }
    EXPECT_EQ(first.size(), 4u) << "each moment once";
}

}  // namespace
