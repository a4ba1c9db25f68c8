/*
 * Shows the player's scores or achievements as a full-screen page with a list and two ways to
 * close it. ShowLeaderboard and ShowAchievements turn their data into finished text rows and open
 * the page, so drawing needs nothing from the caller's lists. HandleInput and DrawOverlay both
 * take their rectangles from ComputeLayout, which keeps the touch areas where the buttons are
 * drawn. The current page_ decides the row height, the way a row is drawn and the words shown when
 * the list is empty.
 */
#include "services/game_services_view.h"

#include <algorithm>
#include <ctime>

#include "engine/system/engine.h"
#include "services/overlay_theme.h"
#include "engine/text/catalogue.h"
#include "engine/text/local_format.h"

namespace services {
namespace {

// Uses the device's time zone, so the same moment can fall on different days in different places.
// The tm fields count years from 1900 and months from 0: January 2027 is held as 127 and 0.
std::string FormatDate(std::int64_t secondsSince1970) {
    std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    localtime_r(&t, &local);
    return engine::LocalDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string Unlocked(std::int64_t secondsSince1970) {
    return engine::Fill(engine::Tr("Unlocked {date}"), "date", FormatDate(secondsSince1970));
}

// Ranks past the third get a faint white disc, on which DrawLeaderboardRow writes in white instead
// of dark ink.
SDL_Color MedalColour(int rank) {
    switch (rank) {
        case 1: return theme::kGold;
        case 2: return theme::kSilver;
        case 3: return theme::kBronze;
        default: return {255, 255, 255, 40};
    }
}

}  // namespace

// Works out the page from the screen size alone, with lengths multiplied by the scale s. The list
// fills what is left between the headings and the close button: at 720 by 1280 with s at 1, the
// button starts at 1168 and the list runs from 178 for 964, ending 26 above it.
GameServicesView::Layout GameServicesView::ComputeLayout(float width, float height, Page page) {
    const float s = theme::Scale(width, height);
    Layout layout{};
    layout.closeIcon = {width - 82 * s, 34 * s, 60 * s, 60 * s};
    layout.closeButton = {width * 0.5f - 130 * s, height - 112 * s, 260 * s, 66 * s};
    const float top = 178 * s;
    layout.list = {26 * s, top, width - 52 * s, layout.closeButton.y - 26 * s - top};
    layout.rowHeight = (page == Page::Leaderboard ? 58.0f : 76.0f) * s;
    layout.rowGap = 7 * s;
    return layout;
}

int GameServicesView::VisibleRows(float width, float height) const {
    const Layout layout = ComputeLayout(width, height, page_);
    // n rows need only n - 1 gaps, so one gap is added to the height before dividing. A list 964
    // high with s at 1 holds 971 / 65, so 14 leaderboard rows, or 971 / 83, so 11 achievements.
    int fits = static_cast<int>((layout.list.h + layout.rowGap) / (layout.rowHeight + layout.rowGap));
    int count = static_cast<int>(rows_.size());
    if (count <= fits) return count;
    // With 20 achievements and 11 places, 10 rows are drawn and the last place reads as 10 more.
    // The max keeps the count from going negative on a very small screen.
    return std::max(0, fits - 1);  // the last place says how many more there are
}

void GameServicesView::ShowLeaderboard(std::string_view leaderboardName, const std::vector<LeaderboardScore>& scores) {
    page_ = Page::Leaderboard;
    heading_ = engine::Tr("LEADERBOARD");
    // The name is copied into a string because Tr takes a C string and a string_view need not end
    // in a NUL.
    subheading_ = engine::Fill(engine::Tr("{board} \xE2\x80\xA2 your best games"), "board", engine::Tr(std::string(leaderboardName).c_str()));
    rows_.clear();
    // The score goes into the title and its date into the detail, which is how DrawLeaderboardRow
    // reads them. Rows keep the order of the scores given; nothing is sorted here.
    for (const LeaderboardScore& score : scores)
        rows_.push_back({score.rank, std::to_string(score.rank), engine::LocalNumber(score.value), FormatDate(score.date),
                         score.rank == 1, true});
    buttons_.Reset();
    Open();
}

// Lists the catalogue in its own order, then adds the unlocked achievements it does not name.
// Those have no title to show, so their id stands in for one.
void GameServicesView::ShowAchievements(const std::vector<AchievementInfo>& catalogue,
                                        const std::vector<StoredAchievement>& unlocked) {
    page_ = Page::Achievements;
    heading_ = engine::Tr("ACHIEVEMENTS");
    rows_.clear();
    // Returns a pointer into the caller's list, or null while the achievement is locked; it is
    // used only during this call.
    auto unlockedAt = [&](const std::string& id) -> const StoredAchievement* {
        for (const auto& a : unlocked)
            if (a.id == id) return &a;
        return nullptr;
    };
    int unlockedCount = 0;
    for (const AchievementInfo& info : catalogue) {
        const StoredAchievement* done = unlockedAt(info.id);
        Row row;
        row.title = info.title.empty() ? info.id : engine::Tr(info.title.c_str());
        row.unlocked = done != nullptr;
        // Once unlocked, the date takes the place of the description. A locked entry without a
        // description just says "Locked".
        row.detail = done ? Unlocked(done->unlockedAt)
                          : engine::Tr(info.description.empty() ? "Locked" : info.description.c_str());
        unlockedCount += done ? 1 : 0;
        rows_.push_back(std::move(row));
    }
    // Unlocked achievements the catalogue does not name still belong to the player.
    for (const StoredAchievement& a : unlocked) {
        bool listed = std::any_of(catalogue.begin(), catalogue.end(), [&](const AchievementInfo& i) { return i.id == a.id; });
        if (listed) continue;
        rows_.push_back({0, "", a.id, Unlocked(a.unlockedAt), false, true});
        ++unlockedCount;
    }
    // The total is the number of rows, not the catalogue's size: 20 catalogued with 3 unlocked,
    // plus one outside the catalogue, makes 4 of 21.
    subheading_ = engine::Fill(engine::TrN("{unlocked} of {n} unlocked", "{unlocked} of {n} unlocked", static_cast<long long>(rows_.size())),
                              "unlocked", engine::LocalNumber(unlockedCount));
    buttons_.Reset();
    Open();
}

void GameServicesView::HandleInput(const PointerState& pointer) {
    if (pointer.back) return Close();
    engine::Engine& engine = engine::Engine::Get();
    const Layout layout = ComputeLayout(static_cast<float>(engine.ScreenWidth()), static_cast<float>(engine.ScreenHeight()), page_);
    // The order matters: DrawOverlay asks Pressed() for 0 to light up the icon and for 1 to light
    // up the button.
    const SDL_FRect buttons[] = {layout.closeIcon, layout.closeButton};
    if (buttons_.Track(pointer, buttons) >= 0) Close();
}

void GameServicesView::DrawOverlay(engine::DrawContext& ctx) {
    if (!IsOpen()) return;
    const float w = static_cast<float>(ctx.width), h = static_cast<float>(ctx.height);
    const float s = theme::Scale(w, h);
    const float fade = FadeIn();
    const Layout layout = ComputeLayout(w, h, page_);

    FillRect(ctx, {0, 0, w, h}, theme::WithAlpha(theme::kDeepBackdrop, fade));
    // At a quarter of the fade, with s at 1, the headings and rows sit 18 lower than their final
    // place. The close icon and button are drawn without the shift, so they match their touch
    // areas from the first frame.
    const float slide = (1.0f - fade) * 24 * s;  // the page rises into place as it fades in

    text_.Draw(ctx, 0, BoldFont(40, s), heading_, w * 0.5f, 64 * s + slide, theme::kWhite, engine::Font::Align::Center);
    text_.Draw(ctx, 1, RegularFont(21, s), subheading_, w * 0.5f, 116 * s + slide, theme::WithAlpha(theme::kWhite, 0.7f),
               engine::Font::Align::Center);

    const bool iconPressed = buttons_.Pressed() == 0;
    FillCircle(ctx, Center(layout.closeIcon), layout.closeIcon.w * 0.5f, {255, 255, 255, static_cast<Uint8>(iconPressed ? 70 : 36)});
    FillCross(ctx, Center(layout.closeIcon), 11 * s, 4 * s, theme::kWhite);

    if (rows_.empty()) {
        DrawEmpty(ctx, layout, s);
    } else {
        const int visible = VisibleRows(w, h);
        for (int i = 0; i < visible; ++i) {
            SDL_FRect rect{layout.list.x, layout.list.y + slide + static_cast<float>(i) * (layout.rowHeight + layout.rowGap),
                           layout.list.w, layout.rowHeight};
            // Text slots 0 to 5 belong to the page's fixed texts. Rows start at 10 and take three
            // each, so row 0 has 10 to 12 and row 1 has 13 to 15; a fourth text in a row would run
            // into the next row's slots.
            const size_t slot = 10 + static_cast<size_t>(i) * 3;
            if (page_ == Page::Leaderboard)
                DrawLeaderboardRow(ctx, rows_[static_cast<size_t>(i)], rect, s, slot);
            else
                DrawAchievementRow(ctx, rows_[static_cast<size_t>(i)], rect, s, slot);
        }
        if (visible < static_cast<int>(rows_.size())) {
            moreLine_ = engine::TrN("+{n} more", "+{n} more", static_cast<long long>(rows_.size() - static_cast<size_t>(visible)));
            float y = layout.list.y + slide + static_cast<float>(visible) * (layout.rowHeight + layout.rowGap) + 14 * s;
            text_.Draw(ctx, 2, RegularFont(20, s), moreLine_, w * 0.5f, y, theme::WithAlpha(theme::kWhite, 0.6f),
                       engine::Font::Align::Center);
        }
    }

    const bool closePressed = buttons_.Pressed() == 1;
    FillRoundedRect(ctx, {layout.closeButton.x, layout.closeButton.y + 5 * s, layout.closeButton.w, layout.closeButton.h},
                    layout.closeButton.h * 0.5f, theme::kCardShadow);
    FillRoundedRect(ctx, layout.closeButton, layout.closeButton.h * 0.5f, closePressed ? theme::kAccentPressed : theme::kAccent);
    text_.DrawCentered(ctx, 3, BoldFont(26, s), engine::Tr("CLOSE"), layout.closeButton, theme::kInk);
}

void GameServicesView::DrawLeaderboardRow(engine::DrawContext& ctx, const Row& row, SDL_FRect r, float s, size_t slot) {
    FillRoundedRect(ctx, r, 16 * s, row.highlighted ? theme::kRowHighlight : theme::kRow);
    const SDL_FPoint badge{r.x + 36 * s, r.y + r.h * 0.5f};
    FillCircle(ctx, badge, 19 * s, MedalColour(row.rank));
    // A square around the disc, twice its radius of 19 on a side, so the rank is centred on the
    // medal.
    const SDL_FRect badgeBox{badge.x - 19 * s, badge.y - 19 * s, 38 * s, 38 * s};
    text_.DrawCentered(ctx, slot, BoldFont(19, s), row.rankText, badgeBox, row.rank <= 3 ? theme::kInk : theme::kWhite);
    const engine::Font* scoreFont = BoldFont(28, s);
    if (scoreFont)
        text_.Draw(ctx, slot + 1, scoreFont, row.title, r.x + 74 * s, r.y + (r.h - (scoreFont->Ascent() - scoreFont->Descent())) * 0.5f,
                   theme::kWhite);
    const engine::Font* dateFont = RegularFont(19, s);
    if (dateFont)
        text_.Draw(ctx, slot + 2, dateFont, row.detail, r.x + r.w - 20 * s,
                   r.y + (r.h - (dateFont->Ascent() - dateFont->Descent())) * 0.5f, theme::WithAlpha(theme::kWhite, 0.7f),
                   engine::Font::Align::Right);
}

void GameServicesView::DrawAchievementRow(engine::DrawContext& ctx, const Row& row, SDL_FRect r, float s, size_t slot) {
    FillRoundedRect(ctx, r, 16 * s, row.unlocked ? theme::kRowHighlight : theme::kRow);
    const SDL_FPoint medal{r.x + 40 * s, r.y + r.h * 0.5f};
    if (row.unlocked) {
        // The smaller, lighter disc leaves a gold rim 5 wide at scale 1, and the star goes on top,
        // so the drawing order matters.
        FillCircle(ctx, medal, 24 * s, theme::kGold);
        FillCircle(ctx, medal, 19 * s, {255, 214, 102, 255});
        FillStar(ctx, medal, 13 * s, 5.5f * s, theme::kWhite);
    } else {
        FillCircle(ctx, medal, 24 * s, theme::kLocked);
        FillPadlock(ctx, {medal.x, medal.y - 1 * s}, 20 * s, {200, 208, 218, 255});
    }
    // The medal ends 64 from the row's left edge at scale 1, which leaves 16 before the text.
    const float textX = r.x + 80 * s;
    text_.Draw(ctx, slot, BoldFont(22, s), row.title, textX, r.y + 13 * s,
               row.unlocked ? theme::kWhite : theme::WithAlpha(theme::kWhite, 0.65f));
    text_.Draw(ctx, slot + 1, RegularFont(18, s), row.detail, textX, r.y + 44 * s,
               row.unlocked ? SDL_Color{255, 214, 130, 255} : theme::WithAlpha(theme::kWhite, 0.5f));
}

// Centres a star a little above the middle of the list, at 36% of its height, and places both
// lines of text relative to it. The first starts 26 below the disc's edge at scale 1 (84 less the
// radius of 58).
void GameServicesView::DrawEmpty(engine::DrawContext& ctx, const Layout& layout, float s) {
    const float cx = layout.list.x + layout.list.w * 0.5f;
    const float cy = layout.list.y + layout.list.h * 0.36f;
    FillCircle(ctx, {cx, cy}, 58 * s, {255, 255, 255, 28});
    FillStar(ctx, {cx, cy}, 34 * s, 14 * s, theme::WithAlpha(theme::kGold, 0.85f));
    const bool board = page_ == Page::Leaderboard;
    text_.Draw(ctx, 4, BoldFont(28, s), engine::Tr(board ? "No scores yet" : "No achievements yet"), cx, cy + 84 * s, theme::kWhite,
               engine::Font::Align::Center);
    text_.Draw(ctx, 5, RegularFont(20, s), engine::Tr(board ? "Finish a game to post your first score." : "Keep playing to earn some."),
               cx, cy + 128 * s, theme::WithAlpha(theme::kWhite, 0.7f), engine::Font::Align::Center);
}

}  // namespace services
