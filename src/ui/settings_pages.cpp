/*
 * Switches between two pages by setting both pages and both tab colours from one comparison,
 * skipping null widgets.
 */
#include "ui/settings_pages.h"

#include "engine/ui/panel.h"

namespace ui {

void SettingsPages::Show(Page page) {
    shown_ = page;
    const bool game = page == Page::Game;
    if (gamePage) gamePage->SetActive(game);
    if (morePage) morePage->SetActive(!game);
    if (gameTab) gameTab->color = game ? litTab : idleTab;
    if (moreTab) moreTab->color = game ? idleTab : litTab;
}

}  // namespace ui
