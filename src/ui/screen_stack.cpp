#include "ui/screen_stack.h"

#include <algorithm>

namespace ui {

void ScreenStack::Push(engine::GameObject* screen, BackAction onBack) {
    if (!screen || IsOpen(screen)) return;
    open_.push_back({screen, std::move(onBack)});
    screen->SetActive(true);
}

void ScreenStack::Pop(engine::GameObject* screen) {
    auto it = std::find_if(open_.begin(), open_.end(), [screen](const OpenScreen& o) { return o.screen == screen; });
    if (it == open_.end()) return;
    // The screens above go first, top down, as Back would close them.
    std::vector<OpenScreen> closing(it, open_.end());
    open_.erase(it, open_.end());
    for (auto c = closing.rbegin(); c != closing.rend(); ++c) c->screen->SetActive(false);
}

bool ScreenStack::IsOpen(const engine::GameObject* screen) const {
    return std::any_of(open_.begin(), open_.end(), [screen](const OpenScreen& o) { return o.screen == screen; });
}

bool ScreenStack::Back() {
    if (open_.empty()) return false;
    // Copied: the action may pop the screen, and the entry with it.
    const OpenScreen top = open_.back();
    if (top.onBack)
        top.onBack();
    else
        Pop(top.screen);
    return true;
}

}  // namespace ui
