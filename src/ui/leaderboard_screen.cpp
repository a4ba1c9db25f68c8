/*
 * Runs the leaderboard as a set of states around one board read and one replay download, both
 * polled from Update. StartRead picks the opening state, Update turns the read's answer into the
 * next one, and ShowState brings the widgets into line, handing over to ShowRows when there are
 * rows. ShowRows copies the listed rows into shown_, which WATCH and RACE then index. A finished
 * download goes to the scene's watch or race callback, and the outcome to the note line.
 */
#include "ui/leaderboard_screen.h"

#include <cmath>

#include "daily/daily_record.h"
#include "engine/store/preferences.h"
#include "engine/system/engine.h"
#include "engine/text/catalogue.h"
#include "engine/text/font_library.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "services/score_outbox.h"
#include "ui/online_setting.h"
#include "ui/screen_stack.h"

namespace ui {

namespace {

engine::PreferenceStore& Store() { return engine::Engine::Get().Preferences(); }

// The board's path under /v1: today's course (UTC) or the endless game.
std::string BoardPath(LeaderboardScreen::Board board) {
    return board == LeaderboardScreen::Board::Today ? "daily/" + daily::Today().Text() : "endless";
}

void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// A name as wide as sixteen W's keeps to its column: the text steps down in size until it fits.
void FitToColumn(engine::ui::Text& text, float largest) {
    // Starting from the largest size each time lets a short text grow back after a long one had
    // shrunk the line.
    text.fontSize = largest;
    const auto* rect = text.gameObject()->GetComponent<engine::ui::UIRect>();
    if (!rect) return;
    const engine::ui::Placement placement = rect->ComputePlacement();
    // Measures at the pixel size the placement gives, one step at a time. From 14 it tries 14, 13
    // and 12, then settles at 11 unmeasured, so a very long text can still be wider than its
    // column.
    for (; text.fontSize > 11; text.fontSize -= 1) {
        const engine::Font* font = engine::FontLibrary::Get(text.fontFace, std::round(text.fontSize * placement.unit));
        if (!font || font->MeasureWidth(text.GetText()) <= placement.Bounds().w) break;
    }
}

}  // namespace

void LeaderboardScreen::Say(engine::ui::Text* text, const char* what) {
    if (!text) return;
    // try_emplace stores the size only on a line's first use; later calls find that entry and
    // ignore the current, perhaps already reduced, fontSize.
    auto built = builtSizes_.try_emplace(text, text->fontSize).first;
    text->SetText(what ? what : "");
    FitToColumn(*text, built->second);  // a longer language steps down rather than run off the sheet
}

void LeaderboardScreen::Open() {
    if (screens) screens->Push(gameObject());
    view_ = View::TopTen;
    ShowBoard(board_);
}

void LeaderboardScreen::Close() {
    // Dropping both requests means a replay still on its way does not start a game after the board
    // has closed.
    read_.reset();
    download_.reset();
    if (screens) screens->Pop(gameObject());
}

void LeaderboardScreen::ShowBoard(Board board) {
    // Set before StartRead, which builds the request path from it.
    board_ = board;
    if (todayTab)
        if (auto* face = todayTab->GetComponent<engine::ui::Panel>()) face->color = board == Board::Today ? litTab : unlitTab;
    if (allTimeTab)
        if (auto* face = allTimeTab->GetComponent<engine::ui::Panel>()) face->color = board == Board::AllTime ? litTab : unlitTab;
    if (scoreHeading) scoreHeading->SetText(engine::Tr(board == Board::Today ? "STROKES" : "HOLES"));
    view_ = View::TopTen;
    StartRead();
}

void LeaderboardScreen::ToggleView() {
    view_ = view_ == View::TopTen ? View::AroundYou : View::TopTen;
    // In other states there are no rows to redraw; the new view is only remembered, and ShowRows
    // applies it when rows arrive.
    if (state_ == State::Shown) ShowRows();
}

void LeaderboardScreen::Retry() { StartRead(); }

void LeaderboardScreen::TurnOnline() {
    if (namePanel) namePanel->Open();
}

void LeaderboardScreen::WatchRow(int index) { Fetch(index, false); }

void LeaderboardScreen::RaceRow(int index) { Fetch(index, true); }

void LeaderboardScreen::Fetch(int index, bool toRace) {
    // One replay at a time: taps during a download are ignored. The index is checked against the
    // rows listed, which can be fewer than the row widgets.
    if (download_ || index < 0 || index >= static_cast<int>(shown_.size())) return;
    download_ = std::make_unique<services::ReplayDownload>(services::LeaderboardServer(), shown_[index].replay);
    downloadToRace_ = toRace;
    Say(note, engine::Tr("FETCHING THE REPLAY..."));
}

std::string LeaderboardScreen::PlayerId() const { return services::EnsureOnlinePlayer(Store(), "").id; }

void LeaderboardScreen::StartRead() {
    // Discards any earlier read, so an answer for the other board cannot fill this one after a
    // change of tab.
    read_.reset();
    Say(note, "");
    // Recorded before the early returns, since Update compares against it and would otherwise
    // start a new read on each frame.
    onlineWas_ = services::OnlineOn(Store());
    if (!onlineWas_) return ShowState(State::OnlineOff);
    if (services::LeaderboardServer().empty()) return ShowState(State::Unreachable);
    read_ = std::make_unique<services::BoardRead>(services::LeaderboardServer(), BoardPath(board_), PlayerId());
    ShowState(State::Loading);
}

void LeaderboardScreen::Update() {
    // ONLINE turned on in the name panel over the board (or off elsewhere): read again.
    if (services::OnlineOn(Store()) != onlineWas_) StartRead();
    if (read_) {
        const services::BoardRead::State read = read_->Poll();
        if (read == services::BoardRead::State::Unreachable) {
            read_.reset();
            ShowState(State::Unreachable);
        } else if (read == services::BoardRead::State::Ready) {
            // The read is kept after it is ready, because ShowRows takes both the top ten and the
            // rows around the player from it when the view changes.
            ShowState(read_->Top().empty() ? State::Empty : State::Shown);
        }
    }
    if (download_ && download_->Done()) {
        const std::optional<std::vector<std::uint8_t>> file = download_->File();
        // Released before the callbacks run, so Fetching() is already false inside them and a new
        // download can start.
        download_.reset();
        if (!file) Say(note, engine::Tr("THE REPLAY COULD NOT BE FETCHED"));
        else if (downloadToRace_ && (!raceReplay || !raceReplay(*file))) Say(note, engine::Tr("THIS GAME CANNOT BE RACED HERE"));
        else if (!downloadToRace_ && (!watchReplay || !watchReplay(*file))) Say(note, engine::Tr("THIS REPLAY CANNOT BE WATCHED HERE"));
        else Say(note, "");
    }
}

void LeaderboardScreen::ShowState(State state) {
    state_ = state;
    const bool shown = state == State::Shown;
    Show(headings, shown);
    Show(turnOnButton, state == State::OnlineOff);
    Show(retryButton, state == State::Unreachable);
    switch (state) {
        case State::OnlineOff:
            Say(status, engine::Tr("ONLINE IS OFF"));
            Say(statusDetail, engine::Tr("CHOOSE A NAME TO JOIN THE WORLD LEADERBOARD"));
            break;
        case State::Loading:
            Say(status, engine::Tr("LOADING..."));
            Say(statusDetail, "");
            break;
        case State::Unreachable:
            Say(status, engine::Tr("THE LEADERBOARD CANNOT BE REACHED"));
            Say(statusDetail, engine::Tr("CHECK THE CONNECTION AND TRY AGAIN"));
            break;
        case State::Empty:
            Say(status, engine::Tr(board_ == Board::Today ? "NO SCORES TODAY YET" : "NO SCORES YET"));
            Say(statusDetail, engine::Tr("FINISH A GAME TO BE THE FIRST"));
            break;
        case State::Shown:
            Say(status, "");
            Say(statusDetail, "");
            break;
    }
    if (shown) return ShowRows();
    // Emptying the list along with the widgets leaves WatchRow and RaceRow no index to accept
    // until rows show again.
    shown_.clear();
    for (Row& row : rows) Show(row.root, false);
    Show(viewButton, false);
}

void LeaderboardScreen::ShowRows() {
    // With no rows around the player the top ten is listed instead, though view_ keeps its value.
    const bool around = view_ == View::AroundYou && read_ && !read_->Around().empty();
    shown_ = read_ ? (around ? read_->Around() : read_->Top()) : std::vector<services::BoardRow>{};
    // Trimmed to the row widgets, so that an index means the same row in both lists.
    if (shown_.size() > rows.size()) shown_.resize(rows.size());
    const std::string me = PlayerId();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        Show(row.root, i < shown_.size());
        if (i >= shown_.size()) continue;
        const services::BoardRow& r = shown_[i];
        if (row.face) row.face->color = r.player == me ? ownFace : otherFace;
        if (row.rank) row.rank->SetText(std::to_string(r.rank));
        if (row.name) {
            Say(row.name, r.name.c_str());
        }
        if (row.score) row.score->SetNumber(board_ == Board::Today ? r.strokes : r.holes);
        // A row without a replay offers neither WATCH nor RACE.
        Show(row.watch, !r.replay.empty());
        Show(row.race, !r.replay.empty());
    }
    // The rows around the player are offered once the player has a row on this board.
    const bool hasOwnRow = read_ && !read_->Around().empty();
    Show(viewButton, hasOwnRow);
    if (viewButton)
        if (auto* label = viewButton->GetComponentInChildren<engine::ui::Text>())
            label->SetText(engine::Tr(view_ == View::TopTen ? "AROUND YOU" : "TOP TEN"));
}

}  // namespace ui
