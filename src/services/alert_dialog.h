#pragma once
#include <functional>
#include <string>
#include <vector>

#include "services/modal_overlay.h"
#include "services/overlay_paint.h"

namespace services {

// The two-button alert, drawn as a card over a dimmed game. It reports the chosen button once:
// 0 for the first, 1 for the second. The back key chooses the second button, as backing out of a
// phone's alert cancels it; taps beside the card do nothing.
class AlertDialog : public ModalOverlay {
public:
    struct Layout {
        float width = 0, height = 0;  // the screen it was made for
        SDL_FRect card{};
        SDL_FRect buttons[2]{};       // by button index: the first button sits on the right
        std::vector<std::string> titleLines, messageLines;
        SDL_FRect decoration{};       // room above the title for a picture
        float titleTop = 0, messageTop = 0, lineHeightTitle = 0, lineHeightMessage = 0;
    };

    AlertDialog() { sortingOrder = 10030; }

    // false, with no callback ever, when an alert is already open.
    bool Show(std::string title, std::string message, std::string firstButton, std::string secondButton,
              std::function<void(int)> onComplete);
    // The layout for the current screen, made again when the screen size changed.
    const Layout& CurrentLayout();

    void DrawOverlay(engine::DrawContext& ctx) override;

protected:
    void HandleInput(const PointerState& pointer) override;
    void OnDestroy() override;
    // A picture above the title, in a band decorationDesignHeight tall (in 540 x 960 view pixels).
    virtual void DrawDecoration(engine::DrawContext&, const SDL_FRect& /*area*/, float /*scale*/, float /*fade*/) {}
    float decorationDesignHeight = 0;

private:
    void Choose(int index);
    Layout MakeLayout(float width, float height) const;

    std::string title_, message_, labels_[2];
    std::function<void(int)> onComplete_;
    Layout layout_;
    ButtonTracker buttons_;
    TextPainter text_;
};

}  // namespace services
