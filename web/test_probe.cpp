// What the browser test and benchmark read from the running game: the page calls these to see the
// strokes left, the best score, the game's state, the sound switches and where each control is,
// instead of reading them off the canvas.
// Only in the browser build; the game itself never calls them.
#include <emscripten.h>

#include "autoplay/live_game.h"
#include "engine/system/engine.h"
#include "engine/ui/ui_rect.h"
#include "game/game_manager.h"
#include "game/player_controller.h"
#include "progression/score_manager.h"
#include "replay/replay_pilot.h"
#include "replay/watch.h"
#include "services/alert_dialog.h"
#include "services/file_download.h"
#include "services/game_services_view.h"
#include "services/service_host.h"
#include "sharing/screenshot_sharer.h"
#include "sharing/share_files.h"
#include "ui/leaderboard_screen.h"
#include "ui/online_setting.h"
#include "services/score_outbox.h"
#include "ui/share_ui_controller.h"
#include "ui/status_note.h"
#include "ui/ui_manager.h"
#include "sound/sound_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" {

EMSCRIPTEN_KEEPALIVE int fairway_strokes() {
    const autoplay::LiveGame g = autoplay::LiveGame::Find();
    return g.manager ? g.manager->round.Strokes() : -1;
}

EMSCRIPTEN_KEEPALIVE int fairway_best_score() {
    const auto* score = progression::ScoreManager::Instance();
    return score ? score->HighScore() : -1;
}

EMSCRIPTEN_KEEPALIVE int fairway_game_state() {
    const auto* manager = game::GameManager::Instance();
    return manager ? static_cast<int>(manager->GetGameState()) : -1;
}

// The centre of the shown control of that object name (e.g. "PlayButton", "SoundOn") as a
// fraction of the view, from its left and from its top; -1 while none shows, or while it is a
// button that does not take taps yet (just shown).
EMSCRIPTEN_KEEPALIVE float fairway_control(const char* name, int fromTop) {
    if (!engine::Engine::Exists()) return -1;
    engine::Engine& engine = engine::Engine::Get();
    const engine::GameObject* control = engine.FindActiveNamed(name);
    const auto* rect = control ? control->GetComponent<engine::ui::UIRect>() : nullptr;
    if (!rect) return -1;
    const auto* button = control->GetComponent<engine::ui::Button>();
    if (button && (!button->interactable || !button->Armed())) return -1;
    const engine::Vec2 centre = rect->ScreenBounds().Center();  // pixels, from the bottom-left
    return fromTop ? 1.0f - centre.y / static_cast<float>(engine.ScreenHeight())
                   : centre.x / static_cast<float>(engine.ScreenWidth());
}

// The centre of button `index` (0: the first, on the right) of the open alert, as a fraction of
// the view from its left and from its top; -1 when no alert is open.
EMSCRIPTEN_KEEPALIVE float fairway_alert_button(int index, int fromTop) {
    services::ServiceHost* host = services::ServiceHost::Find();
    services::AlertDialog* alert = host ? &host->Dialog() : nullptr;
    if (!alert || !alert->IsOpen() || index < 0 || index > 1) return -1;
    const services::AlertDialog::Layout& layout = alert->CurrentLayout();
    const SDL_FRect& b = layout.buttons[index];
    return fromTop ? (b.y + b.h * 0.5f) / layout.height : (b.x + b.w * 0.5f) / layout.width;
}

// The open leaderboard or achievements view (0: none, 1: the leaderboard, 2: the achievements).
EMSCRIPTEN_KEEPALIVE int fairway_services_page() {
    services::ServiceHost* host = services::ServiceHost::Find();
    if (!host || !host->GameServicesScreen().IsOpen()) return 0;
    return host->GameServicesScreen().CurrentPage() == services::GameServicesView::Page::Leaderboard ? 1 : 2;
}

// The centre of that view's CLOSE pill, as a fraction of the view from its left and from its
// top; -1 when the view is closed.
EMSCRIPTEN_KEEPALIVE float fairway_services_close(int fromTop) {
    const int page = fairway_services_page();
    if (page == 0) return -1;
    engine::Engine& engine = engine::Engine::Get();
    const float w = static_cast<float>(engine.ScreenWidth()), h = static_cast<float>(engine.ScreenHeight());
    const auto layout = services::GameServicesView::ComputeLayout(
        w, h, page == 1 ? services::GameServicesView::Page::Leaderboard : services::GameServicesView::Page::Achievements);
    const SDL_FRect& b = layout.closeButton;
    return fromTop ? (b.y + b.h * 0.5f) / h : (b.x + b.w * 0.5f) / w;
}

// How many frames of play the share screen's recorder has kept so far.
EMSCRIPTEN_KEEPALIVE int fairway_recorded_frames() {
    const auto* sharer = sharing::ScreenshotSharer::Instance();
    return sharer ? static_cast<int>(sharer->Ring().Pushed()) : -1;
}

// How far the last game's clip strays from its picture (the last frame of play at 540x960): the
// mean difference, 0 to 255 over the three colours, between the picture halved and the clip's
// frame `fromEnd` frames before its last; -1 when there is no clip or picture, or no such frame.
// A frame read from the wrong place, upside down or not at all is far from it; a frame a moment
// before the last is close.
EMSCRIPTEN_KEEPALIVE float fairway_clip_distance(int fromEnd) {
    const auto* sharer = sharing::ScreenshotSharer::Instance();
    if (!sharer) return -1;
    const sharing::Clip& clip = sharer->RecordedClip();
    const sharing::Picture& picture = sharer->CapturedScreenshot();
    const int index = clip.FrameCount() - 1 - fromEnd;
    if (index < 0 || picture.width != clip.Width() * 2 || picture.height != clip.Height() * 2) return -1;
    std::vector<std::uint16_t> frame(static_cast<size_t>(clip.Width()) * clip.Height());
    clip.Decode(index, frame.data());
    double sum = 0;
    for (int y = 0; y < clip.Height(); ++y) {
        for (int x = 0; x < clip.Width(); ++x) {
            std::uint8_t c[3];
            sharing::Unpack565(frame[static_cast<size_t>(y) * clip.Width() + x], c[0], c[1], c[2]);
            const std::uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * 2 * picture.width + x * 2) * 4];
            for (int i = 0; i < 3; ++i) sum += std::abs(static_cast<int>(c[i]) - static_cast<int>(p[i]));
        }
    }
    return static_cast<float>(sum / (3.0 * clip.Width() * clip.Height()));
}

// How many frames the last game's clip has, and over how many hundredths of a second.
EMSCRIPTEN_KEEPALIVE int fairway_clip_frames() {
    const auto* sharer = sharing::ScreenshotSharer::Instance();
    return sharer ? sharer->RecordedClip().FrameCount() : -1;
}
EMSCRIPTEN_KEEPALIVE int fairway_clip_centiseconds() {
    const auto* sharer = sharing::ScreenshotSharer::Instance();
    return sharer ? static_cast<int>(sharer->RecordedClip().Seconds() * 100) : -1;
}

// Ends the game in progress as running out of strokes does (the game-over and share screens).
EMSCRIPTEN_KEEPALIVE void fairway_end_game() {
    if (auto* flow = engine::Engine::Exists() ? engine::Engine::Get().FindObjectOfType<ui::UIManager>() : nullptr)
        flow->EndGame();
}

// The sound switches: 1 when on.
EMSCRIPTEN_KEEPALIVE int fairway_sound_on() {
    const auto* sound = sound::SoundManager::Instance();
    return sound ? (sound->IsSoundOff() ? 0 : 1) : -1;
}

// What the share screen's status line says (its last button's outcome).
EMSCRIPTEN_KEEPALIVE const char* fairway_share_status() {
    static std::string text;
    const auto* share = engine::Engine::Exists() ? engine::Engine::Get().FindObjectOfType<ui::ShareUIController>() : nullptr;
    text = share && share->status ? share->status->GetText() : "";
    return text.c_str();
}

// The line the settings' note shows (what a tap on one of its links did); empty when none shows.
EMSCRIPTEN_KEEPALIVE const char* fairway_settings_note() {
    static std::string text;
    const auto* flow = engine::Engine::Exists() ? engine::Engine::Get().FindObjectOfType<ui::UIManager>() : nullptr;
    const ui::StatusNote* note = flow ? flow->settings.linkNote : nullptr;
    text = note && note->Showing() && note->line ? note->line->GetText() : "";
    return text.c_str();
}

// Saves a small picture the way the share screen does and offers it as a download; 1 when the
// browser took it.
EMSCRIPTEN_KEEPALIVE int fairway_offer_test_download() {
    sharing::Picture picture;
    picture.width = picture.height = 2;
    picture.rgba.assign(2 * 2 * 4, 200);
    const sharing::SaveResult saved = sharing::SavePicture(picture, "/tmp", "EndlessFairway-test");
    return saved.saved && services::OfferAsDownload(saved.path) ? 1 : 0;
}

// The summary line of the replay given as ?replay=NAME, once it has ended; empty before.
EMSCRIPTEN_KEEPALIVE const char* fairway_replay_summary() { return replay::PlayedBackSummary().c_str(); }

// 1 while a replay is watched in the game (one dropped, picked or from WATCH).
EMSCRIPTEN_KEEPALIVE int fairway_watching() { return replay::Watch::Active() ? 1 : 0; }

// The world leaderboard's screen: its state (-1 closed, else LeaderboardScreen::State: 0 ONLINE
// off, 1 loading, 2 rows shown, 3 empty, 4 out of reach), and the names of the rows it shows, one a line.
EMSCRIPTEN_KEEPALIVE int fairway_board_state() {
    const ui::UIManager* flow = ui::UIManager::Instance();
    const ui::LeaderboardScreen* board = flow ? flow->worldBoard : nullptr;
    if (!board || !board->gameObject()->ActiveSelf()) return -1;
    return static_cast<int>(board->CurrentState());
}

EMSCRIPTEN_KEEPALIVE const char* fairway_board_names() {
    static std::string names;
    names.clear();
    const ui::UIManager* flow = ui::UIManager::Instance();
    if (flow && flow->worldBoard)
        for (const services::BoardRow& row : flow->worldBoard->ShownRows()) names += row.name + "\n";
    return names.c_str();
}

// What the name panel holds as typed, and the name the save keeps for the leaderboard.
EMSCRIPTEN_KEEPALIVE const char* fairway_name_typed() {
    const ui::UIManager* flow = ui::UIManager::Instance();
    return flow && flow->settings.onlineName ? flow->settings.onlineName->Typed().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE const char* fairway_online_name() {
    static std::string name;
    name = engine::Engine::Exists() ? services::StoredOnlineName(engine::Engine::Get().Preferences()) : "";
    return name.c_str();
}

}  // extern "C"
