#pragma once
#include "services/alert_dialog.h"

namespace services {

// The store's rating prompt: the alert card with a row of stars, "Rate" as the first button and
// "Later" as the second.
class ReviewPrompt : public AlertDialog {
public:
    ReviewPrompt() {
        sortingOrder = 10020;
        decorationDesignHeight = 64;
    }

protected:
    void DrawDecoration(engine::DrawContext& ctx, const SDL_FRect& area, float scale, float fade) override;
};

}  // namespace services
