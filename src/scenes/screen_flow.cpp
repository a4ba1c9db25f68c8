/*
 * Makes the objects that run the screens and links them, then returns the UIManager, whose fields
 * the screen builders fill with their widgets.
 */
#include "ads/ad_displayer.h"
#include "scenes/scene_object.h"
#include "scenes/screen_parts.h"
#include "ui/android_back_button_handler.h"
#include "ui/premium_features_manager.h"
#include "ui/screen_stack.h"
#include "ui/ui_manager.h"
#include "engine/text/catalogue.h"

namespace scenes {

ui::UIManager* BuildScreenFlow() {
    Create("PremiumFeaturesManager")->AddComponent<ui::PremiumFeaturesManager>();
    auto* back = Create("AndroidBackButtonHandler")->AddComponent<ui::AndroidBackButtonHandler>();
    Create("AdDisplayer")->AddComponent<ads::AdDisplayer>();
    auto* flow = Create("UIManager")->AddComponent<ui::UIManager>();
    // The rating requester's screenCovered test reads this stack to tell whether a screen is up.
    flow->screens = flow->gameObject()->AddComponent<ui::ScreenStack>();
    // Creation order sets the update order, and the handler is made before the UIManager, so the
    // link waits until here.
    back->flow = flow;
    // In capitals, like every other screen of the game.
    back->title = engine::Tr("EXIT GAME");
    back->message = engine::Tr("ARE YOU SURE YOU WANT TO EXIT?");
    back->yesButton = engine::Tr("YES");
    back->noButton = engine::Tr("NO");
    return flow;
}

}  // namespace scenes
