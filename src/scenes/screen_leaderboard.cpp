/*
 * Builds the world leaderboard's widgets once and leaves them hidden; a LeaderboardScreen
 * component on the backdrop runs them. The builder stores the texts, buttons and rows it must
 * change in that component's fields, and each button's tap calls back into the same component. Two
 * callbacks, for watching and racing, turn a replay file's bytes into a replay and hand it to the
 * game. The finished board is kept in flow->worldBoard, where the linking function at the end
 * finds it to add the name panel.
 */
#include "engine/ui/ui.h"
#include "ghost/race.h"
#include "replay/replay_file.h"
#include "replay/watch.h"
#include "scenes/main_screens.h"
#include "scenes/palette.h"
#include "scenes/screen_widgets.h"
#include "ui/leaderboard_screen.h"
#include "ui/online_setting.h"
#include "ui/screen_stack.h"
#include "ui/ui_manager.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using namespace engine::ui;
namespace pal = palette;

namespace {

// The sheet nearly fills the view: two tabs, the line of headings, ten rows a thumb's height
// apart (each with its WATCH), and BACK with AROUND YOU along the bottom. From the sheet's top:
constexpr Vec2 kSheetSize{528, 948};
constexpr Vec2 kTabSize{240, kMinTarget};
constexpr float kTabsTop = 12, kHeadingsTop = 84, kRowsTop = 110;
constexpr float kRowPitch = kMinTarget + 10;  // WATCH above WATCH with a clear gap
constexpr Vec2 kRowSize{500, kMinTarget};
constexpr Vec2 kWatchSize{108, kMinTarget};  // WATCH and RACE, 10 apart
constexpr float kBottomTop = 870;
// The columns, from the row's middle: rank, name (from its left edge), score, WATCH, RACE.
constexpr float kRankX = -222, kNameLeft = -192, kNameWidth = 132, kScoreX = -24, kWatchX = 72, kRaceX = 190;

// Makes one hidden row with empty texts and returns its parts for the board to keep. The index
// sets both the height and what the buttons pass on: row 0 sits 110 below the sheet's top, row 1
// one kRowPitch further down.
ui::LeaderboardScreen::Row BuildRow(Transform& sheet, ui::LeaderboardScreen* board, int index, ui::UIManager* flow) {
    ui::LeaderboardScreen::Row row;
    UIRect* r = Widget("Row", sheet, kTop, kRowSize, {0, -(kRowsTop + kRowPitch * static_cast<float>(index))});
    row.root = r->gameObject();
    row.face = Pill(r, pal::kLink, 18);
    row.rank = Label("Rank", r->transform(), "", 22, pal::kInk, kCentre, {56, 40}, {kRankX, 0});
    // The offset is to the label's middle, so half the width is added to the left edge: -192 + 66
    // = -126. The name then ends at -60, just where the 72 wide score begins.
    row.name = Label("Name", r->transform(), "", 22, pal::kInk, kCentre, {kNameWidth, 40}, {kNameLeft + kNameWidth / 2, 0});
    row.name->alignment = engine::Font::Align::Left;
    row.name->fontFace = kSymbolFace;  // the regular face: the names as the players typed them
    row.score = Label("Score", r->transform(), "", 24, pal::kInk, kCentre, {72, 40}, {kScoreX, 0});
    // The lambda copies the index, so each button keeps its own row number after the building loop
    // has moved on.
    row.watch = MakeButton("Watch", r->transform(), kCentre, kWatchSize, {kWatchX, 0}, "WATCH", 18, pal::kOn, pal::kWhite, flow,
                           [board, index] { board->WatchRow(index); });
    row.race = MakeButton("Race", r->transform(), kCentre, kWatchSize, {kRaceX, 0}, "RACE", 18, pal::kAccent, pal::kWhite, flow,
                          [board, index] { board->RaceRow(index); });
    row.root->SetActive(false);
    return row;
}

}  // namespace

void BuildLeaderboard(Transform& canvas, ui::UIManager* flow) {
    Overlay overlay = OverlaySheet("Leaderboard", canvas, kSheetSize);
    Transform& sheet = overlay.sheet->transform();
    // Added before any button is made, because the buttons' lambdas capture this pointer.
    auto* board = overlay.backdrop->AddComponent<ui::LeaderboardScreen>();
    // Read once, here, so flow->screens must be set before this builder runs.
    board->screens = flow->screens;
    board->ownFace = pal::kNote;
    board->otherFace = pal::kLink;
    board->litTab = pal::kAccent;
    board->unlitTab = pal::kOff;

    using Board = ui::LeaderboardScreen::Board;
    // Starts in the lit colour and ALL TIME in the unlit one, matching litTab and unlitTab above.
    // At 240 wide and 128 either side of the middle, the tabs leave a gap of 16.
    board->todayTab = MakeButton("Today", sheet, kTop, kTabSize, {-128, -kTabsTop}, "TODAY", 24, pal::kAccent, pal::kWhite, flow,
                                 [board] { board->ShowBoard(Board::Today); });
    board->allTimeTab = MakeButton("AllTime", sheet, kTop, kTabSize, {128, -kTabsTop}, "ALL TIME", 24, pal::kOff, pal::kWhite,
                                   flow, [board] { board->ShowBoard(Board::AllTime); });

    // As wide as a row and centred like one, so the same column offsets line up with the rows
    // below.
    UIRect* headings = Widget("Headings", sheet, kTop, {kRowSize.x, 24}, {0, -kHeadingsTop});
    Label("Rank", headings->transform(), "#", 16, pal::kMutedInk, kCentre, {56, 24}, {kRankX, 0});
    Text* name = Label("Name", headings->transform(), "NAME", 16, pal::kMutedInk, kCentre, {kNameWidth, 24},
                       {kNameLeft + kNameWidth / 2, 0});
    name->alignment = engine::Font::Align::Left;
    board->scoreHeading = Label("Score", headings->transform(), "STROKES", 16, pal::kMutedInk, kCentre, {96, 24}, {kScoreX, 0});
    board->headings = headings->gameObject();

    for (int i = 0; i < ui::LeaderboardScreen::kRows; ++i) board->rows[static_cast<std::size_t>(i)] = BuildRow(sheet, board, i, flow);

    // This text, its detail and the button below lie in the rows' area; made after the rows, they
    // draw over them.
    board->status = Label("Status", sheet, "", 26, pal::kInk, kTop, {500, 44}, {0, -300});
    board->statusDetail = Label("Detail", sheet, "", 17, pal::kMutedInk, kTop, {500, 30}, {0, -350});
    board->turnOnButton = MakeButton("BoardTurnOn", sheet, kTop, {240, kMinTarget}, {0, -410}, "TURN ONLINE ON", 20, pal::kOn,
                                     pal::kWhite, flow, [board] { board->TurnOnline(); });
    // Shares its place and size with TURN ONLINE ON, so showing both at once would lay one over
    // the other.
    board->retryButton = MakeButton("BoardRetry", sheet, kTop, {240, kMinTarget}, {0, -410}, "TRY AGAIN", 22, pal::kOn, pal::kWhite,
                                    flow, [board] { board->Retry(); });
    board->note = Label("Note", sheet, "", 17, pal::kMutedInk, kTop, {500, 26}, {0, -(kBottomTop - 28)});

    MakeButton("BoardBack", sheet, kTop, {200, kMinTarget}, {-134, -kBottomTop}, "BACK", 24, pal::kAccent, pal::kWhite, flow,
               [board] { board->Close(); });
    board->viewButton = MakeButton("BoardView", sheet, kTop, {240, kMinTarget}, {118, -kBottomTop}, "AROUND YOU", 20, pal::kPill,
                                   pal::kWhite, flow, [board] { board->ToggleView(); });

    // WATCH: the game as WATCH BEST plays one, from a file the server gave.
    board->watchReplay = [](const std::vector<std::uint8_t>& file) {
        replay::DecodeResult read = replay::Decode(file);
        // The replay is tested before it is dereferenced: a file that does not decode gives false
        // and Begin is not called.
        return read.replay && replay::Watch::Begin(*read.replay);
    };
    // RACE: the same course against that game's shots, its ball the ghost.
    board->raceReplay = [](const std::vector<std::uint8_t>& file) {
        replay::DecodeResult read = replay::Decode(file);
        return read.replay && ghost::StartRace(*read.replay);
    };
    flow->worldBoard = board;
    overlay.backdrop->SetActive(false);
}

// Call it after both BuildLeaderboard and BuildOnlineNamePanel: without a board it does nothing,
// and it copies whatever onlineName holds at that moment.
void LinkLeaderboardToNamePanel(ui::UIManager* flow) {
    if (flow->worldBoard) flow->worldBoard->namePanel = flow->settings.onlineName;
}

}  // namespace scenes
