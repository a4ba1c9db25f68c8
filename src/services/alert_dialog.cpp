/*
 * Shows a two-button card and passes the chosen index to a callback. Show stores the texts and
 * opens the overlay; HandleInput turns a tap or the back key into Choose, which closes the card
 * and reports. Input and drawing share a cached layout from CurrentLayout, which wraps and
 * measures the text again only after a new Show or a change of screen size.
 */
#include "services/alert_dialog.h"

#include <algorithm>
#include <utility>

#include "engine/system/engine.h"
#include "services/overlay_theme.h"

namespace services {
namespace {

constexpr float kTitleSize = 28, kMessageSize = 21, kButtonTextSize = 23;

}  // namespace

bool AlertDialog::Show(std::string title, std::string message, std::string firstButton, std::string secondButton,
                       std::function<void(int)> onComplete) {
    // Checked before any member is touched, so the alert already open keeps its texts and
    // callback.
    if (IsOpen()) return false;
    title_ = std::move(title);
    message_ = std::move(message);
    labels_[0] = std::move(firstButton);
    labels_[1] = std::move(secondButton);
    onComplete_ = std::move(onComplete);
    // CurrentLayout compares only the screen size. Without this reset, a second alert on the same
    // screen would keep the first one's wrapped lines and card height.
    layout_ = Layout{};
    buttons_.Reset();
    Open();
    return true;
}

// Closes and empties the stored callback before calling it, so the callback can show another
// alert: Show refuses while one is open, and the new callback is not overwritten afterwards.
void AlertDialog::Choose(int index) {
    Close();
    if (auto callback = std::exchange(onComplete_, {})) callback(index);
}

void AlertDialog::OnDestroy() {
    // Dropped unheard: a shutdown is not a choice, so neither index is reported.
    onComplete_ = {};
    Close();
}

// Works from the text outwards: wrap the lines to the card's inner width, add up the heights,
// centre the card, then place its contents from the top and the buttons from the bottom.
AlertDialog::Layout AlertDialog::MakeLayout(float width, float height) const {
    const float s = theme::Scale(width, height);
    Layout l;
    l.width = width;
    l.height = height;
    // At s = 1 a 540 wide screen gets the full 460, while a 500 wide one gets 436 to keep 32 free
    // on each side.
    const float cardW = std::min(width - 64 * s, 460 * s);
    const float pad = 30 * s;
    const engine::Font* titleFont = BoldFont(kTitleSize, s);
    const engine::Font* messageFont = RegularFont(kMessageSize, s);
    l.titleLines = WrapText(titleFont, title_, cardW - 2 * pad);
    l.messageLines = message_.empty() ? std::vector<std::string>{} : WrapText(messageFont, message_, cardW - 2 * pad);
    // Without a font the line height is estimated from the text size, 28 * 1.2 = 33.6 at s = 1, so
    // the card still gets a sensible height.
    l.lineHeightTitle = titleFont ? titleFont->LineHeight() : kTitleSize * 1.2f * s;
    l.lineHeightMessage = messageFont ? messageFont->LineHeight() : kMessageSize * 1.2f * s;

    const float buttonH = 62 * s;
    const float textH = static_cast<float>(l.titleLines.size()) * l.lineHeightTitle +
                        (l.messageLines.empty() ? 0 : 12 * s + static_cast<float>(l.messageLines.size()) * l.lineHeightMessage);
    const float decorationH = decorationDesignHeight * s;
    // With s = 1, no decoration, one title line of 33.6 and two message lines of 25.2, the text
    // takes 96 with its gap of 12, and the card is 30 + 96 + 30 + 62 + 30 = 248 high.
    const float cardH = pad + decorationH + textH + 30 * s + buttonH + pad;
    l.card = {(width - cardW) * 0.5f, (height - cardH) * 0.5f, cardW, cardH};
    l.decoration = {l.card.x + pad, l.card.y + pad, cardW - 2 * pad, decorationH};
    l.titleTop = l.card.y + pad + decorationH;
    l.messageTop = l.titleTop + static_cast<float>(l.titleLines.size()) * l.lineHeightTitle + 12 * s;

    const float gap = 14 * s;
    const float buttonW = (cardW - 2 * pad - gap) * 0.5f;
    const float buttonY = l.card.y + cardH - pad - buttonH;
    // Index 1 goes on the left and index 0 on the right. On a 460 wide card at s = 1 each is 193
    // wide, starting 30 and 237 from the card's edge.
    l.buttons[1] = {l.card.x + pad, buttonY, buttonW, buttonH};
    l.buttons[0] = {l.card.x + pad + buttonW + gap, buttonY, buttonW, buttonH};
    return l;
}

const AlertDialog::Layout& AlertDialog::CurrentLayout() {
    engine::Engine& engine = engine::Engine::Get();
    const float w = static_cast<float>(engine.ScreenWidth()), h = static_cast<float>(engine.ScreenHeight());
    if (layout_.width != w || layout_.height != h) layout_ = MakeLayout(w, h);
    return layout_;
}

void AlertDialog::HandleInput(const PointerState& pointer) {
    if (pointer.back) return Choose(1);
    const Layout& layout = CurrentLayout();
    const int clicked = buttons_.Track(pointer, layout.buttons);
    // Nothing may use layout after Choose: the callback can call Show, which resets the object it
    // refers to.
    if (clicked >= 0) Choose(clicked);
}

void AlertDialog::DrawOverlay(engine::DrawContext& ctx) {
    if (!IsOpen()) return;
    const float w = static_cast<float>(ctx.width), h = static_cast<float>(ctx.height);
    const float s = theme::Scale(w, h);
    const float fade = FadeIn();
    const Layout& l = CurrentLayout();

    FillRect(ctx, {0, 0, w, h}, theme::WithAlpha(theme::kBackdrop, fade));
    // The card starts 18 * s low and settles as it fades in: at half fade it is 9 * s down.
    // Everything on the card must add this offset to move with it.
    const float rise = (1.0f - fade) * 18 * s;
    SDL_FRect card = l.card;
    card.y += rise;
    FillRoundedRect(ctx, {card.x, card.y + 8 * s, card.w, card.h}, 26 * s, theme::WithAlpha(theme::kCardShadow, fade));
    FillRoundedRect(ctx, card, 26 * s, theme::WithAlpha(theme::kCard, fade));

    if (l.decoration.h > 0) {
        SDL_FRect area = l.decoration;
        area.y += rise;
        DrawDecoration(ctx, area, s, fade);
    }

    // Title and message lines share one running slot number: after two title lines the message
    // starts at slot 2.
    size_t slot = 0;
    const engine::Font* titleFont = BoldFont(kTitleSize, s);
    for (size_t i = 0; i < l.titleLines.size(); ++i)
        text_.Draw(ctx, slot++, titleFont, l.titleLines[i], w * 0.5f, l.titleTop + rise + static_cast<float>(i) * l.lineHeightTitle,
                   theme::WithAlpha(theme::kInk, fade), engine::Font::Align::Center);
    const engine::Font* messageFont = RegularFont(kMessageSize, s);
    for (size_t i = 0; i < l.messageLines.size(); ++i)
        text_.Draw(ctx, slot++, messageFont, l.messageLines[i], w * 0.5f,
                   l.messageTop + rise + static_cast<float>(i) * l.lineHeightMessage, theme::WithAlpha(theme::kMutedInk, fade),
                   engine::Font::Align::Center);

    for (int i = 0; i < 2; ++i) {
        SDL_FRect b = l.buttons[i];
        b.y += rise;
        const bool pressed = buttons_.Pressed() == i;
        const SDL_Color face = i == 0 ? (pressed ? theme::kAccentPressed : theme::kAccent)
                                      : (pressed ? theme::kSecondaryPressed : theme::kSecondary);
        FillRoundedRect(ctx, b, b.h * 0.5f, theme::WithAlpha(face, fade));
        // Buttons use slots 40 and 41 whatever the number of lines, so the title and message
        // together must stay within slots 0 to 39.
        text_.DrawCentered(ctx, 40 + static_cast<size_t>(i), BoldFont(kButtonTextSize, s), labels_[i], b,
                           theme::WithAlpha(theme::kInk, fade));
    }
}

}  // namespace services
