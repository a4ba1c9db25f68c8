#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "services/board_read.h"

namespace engine::ui {
class Panel;
class Text;
}  // namespace engine::ui

namespace ui {

class OnlineNamePanel;
class ScreenStack;

// The world leaderboard: TODAY (the day's course, fewest strokes) and ALL TIME (the endless
// game, most holes), read from the server beside the frames. It lists the top ten, with the
// player's own row lit, or the rows around the player; WATCH on a row fetches that game and
// watches it, RACE fetches it and plays the same course against it as a ghost. While ONLINE is off it reads nothing and offers to turn it on.
class LeaderboardScreen : public engine::Component {
public:
    enum class Board { Today, AllTime };
    enum class View { TopTen, AroundYou };
    enum class State { OnlineOff, Loading, Shown, Empty, Unreachable };
    static constexpr int kRows = 10;

    struct Row {
        engine::GameObject* root = nullptr;
        engine::ui::Panel* face = nullptr;
        engine::ui::Text* rank = nullptr;
        engine::ui::Text* name = nullptr;
        engine::ui::Text* score = nullptr;
        engine::GameObject* watch = nullptr;
        engine::GameObject* race = nullptr;
    };

    // Scene references.
    ScreenStack* screens = nullptr;
    OnlineNamePanel* namePanel = nullptr;
    std::array<Row, kRows> rows{};
    engine::GameObject* todayTab = nullptr;
    engine::GameObject* allTimeTab = nullptr;
    engine::ui::Text* scoreHeading = nullptr;  // STROKES or HOLES over the scores
    engine::GameObject* headings = nullptr;    // the line over the rows
    engine::ui::Text* status = nullptr;        // what the board is doing, in the rows' place
    engine::ui::Text* statusDetail = nullptr;
    engine::ui::Text* note = nullptr;          // a replay being fetched, or why it was not
    engine::GameObject* turnOnButton = nullptr;
    engine::GameObject* retryButton = nullptr;
    engine::GameObject* viewButton = nullptr;  // AROUND YOU or TOP TEN
    engine::Color ownFace{}, otherFace{}, litTab{}, unlitTab{};
    // Watches a fetched replay file; false when it cannot be watched. Set by the scene.
    std::function<bool(const std::vector<std::uint8_t>&)> watchReplay;
    // Starts a race against a fetched replay file; false when it cannot be raced. Set by the scene.
    std::function<bool(const std::vector<std::uint8_t>&)> raceReplay;

    void Open();
    void Close();
    void ShowBoard(Board board);
    void ToggleView();
    void Retry();
    void TurnOnline();
    // WATCH on the row at `index` of those shown.
    void WatchRow(int index);
    // RACE on the row at `index` of those shown.
    void RaceRow(int index);

    Board CurrentBoard() const { return board_; }
    View CurrentView() const { return view_; }
    State CurrentState() const { return state_; }
    // The rows as shown now (the top ten or those around the player).
    const std::vector<services::BoardRow>& ShownRows() const { return shown_; }
    bool Fetching() const { return download_ != nullptr; }

protected:
    void Update() override;

private:
    void StartRead();
    void Fetch(int index, bool toRace);
    void ShowState(State state);
    void ShowRows();
    std::string PlayerId() const;
    // Sets a line, in a smaller size where it would not fit its width.
    void Say(engine::ui::Text* text, const char* what);

    Board board_ = Board::Today;
    View view_ = View::TopTen;
    State state_ = State::OnlineOff;
    bool onlineWas_ = false;
    std::unique_ptr<services::BoardRead> read_;
    std::unique_ptr<services::ReplayDownload> download_;
    bool downloadToRace_ = false;  // what the replay being fetched is for: a race, or a watch
    std::vector<services::BoardRow> shown_;
    std::map<const engine::ui::Text*, float> builtSizes_;  // each line's size as built, for a short text
};

}  // namespace ui
