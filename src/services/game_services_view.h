#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "services/achievement_info.h"
#include "services/leaderboard_score.h"
#include "services/modal_overlay.h"
#include "services/overlay_paint.h"
#include "services/service_database.h"

namespace services {

// The full-screen leaderboard and achievements views of the game services. The close buttons
// and the back key close them.
class GameServicesView : public ModalOverlay {
public:
    enum class Page { Leaderboard, Achievements };

    struct Layout {
        SDL_FRect closeIcon;    // round button at the top right
        SDL_FRect closeButton;  // pill at the bottom
        SDL_FRect list;         // where the rows go
        float rowHeight;
        float rowGap;
    };
    static Layout ComputeLayout(float width, float height, Page page);

    // One line of the view, formatted when the view opens.
    struct Row {
        int rank = 0;        // leaderboard place, 1 for the best
        std::string rankText;
        std::string title;   // score, or achievement title
        std::string detail;  // date, or unlock date / description
        bool highlighted = false;
        bool unlocked = false;
    };

    GameServicesView() { sortingOrder = 10010; }

    void ShowLeaderboard(std::string_view leaderboardName, const std::vector<LeaderboardScore>& scores);
    void ShowAchievements(const std::vector<AchievementInfo>& catalogue, const std::vector<StoredAchievement>& unlocked);
    Page CurrentPage() const { return page_; }
    const std::vector<Row>& Rows() const { return rows_; }
    int VisibleRows(float width, float height) const;

    void DrawOverlay(engine::DrawContext& ctx) override;

protected:
    void HandleInput(const PointerState& pointer) override;

private:
    void DrawLeaderboardRow(engine::DrawContext& ctx, const Row& row, SDL_FRect rect, float s, size_t slot);
    void DrawAchievementRow(engine::DrawContext& ctx, const Row& row, SDL_FRect rect, float s, size_t slot);
    void DrawEmpty(engine::DrawContext& ctx, const Layout& layout, float s);

    Page page_ = Page::Leaderboard;
    std::string heading_;
    std::string subheading_;
    std::string moreLine_;
    std::vector<Row> rows_;
    ButtonTracker buttons_;
    TextPainter text_;
};

}  // namespace services
