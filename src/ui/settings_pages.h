#pragma once
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine::ui {
class Panel;
}

namespace ui {

// The settings sheet's two pages, GAME (the switches) and MORE (the links and the controls),
// each with its tab at the top: a tap on a tab shows its page, the tab lit. The sheet opens on
// GAME.
class SettingsPages : public engine::Component {
public:
    enum class Page { Game, More };

    engine::GameObject* gamePage = nullptr;
    engine::GameObject* morePage = nullptr;
    engine::ui::Panel* gameTab = nullptr;
    engine::ui::Panel* moreTab = nullptr;
    engine::Color litTab{}, idleTab{};

    void Show(Page page);
    Page Shown() const { return shown_; }

protected:
    void OnEnable() override { Show(Page::Game); }

private:
    Page shown_ = Page::Game;
};

}  // namespace ui
