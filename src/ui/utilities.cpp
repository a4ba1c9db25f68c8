/*
 * Chooses an address for the running platform and hands it to Application::OpenURL, whose answer
 * goes back to the caller. The result is false without opening anything when a needed AppInfo is
 * absent or, for the store pages, on desktop.
 */
#include "ui/utilities.h"

#include "engine/system/engine.h"
#include "services/application.h"
#include "services/url_escape.h"
#include "ui/app_info.h"
#include "sound/sound_manager.h"

namespace ui {

using sound::SoundManager;

using services::Application;
using services::RuntimePlatform;

void Utilities::ButtonClickSound() {
    if (auto* s = SoundManager::Instance()) s->PlaySound(s->button);
}

bool Utilities::RateApp() {
    switch (Application::Platform()) {
        case RuntimePlatform::Android:
            // Built from the app's own identifier, so Android needs no AppInfo here, while the iOS
            // link comes from it.
            return Application::OpenURL("market://details?id=" + Application::Identifier());
        case RuntimePlatform::IOS:
            if (AppInfo* info = AppInfo::Instance()) return Application::OpenURL(info->APPSTORE_LINK);
            return false;
        case RuntimePlatform::Desktop:
            break;
    }
    return false;
}

bool Utilities::ShowMoreGames() {
    AppInfo* info = AppInfo::Instance();
    if (!info) return false;
    switch (Application::Platform()) {
        case RuntimePlatform::Android:
            return Application::OpenURL(info->PLAYSTORE_HOMEPAGE);
        case RuntimePlatform::IOS:
            return Application::OpenURL(info->APPSTORE_HOMEPAGE);
        case RuntimePlatform::Desktop:
            break;
    }
    return false;
}

bool Utilities::OpenFacebookPage() {
    AppInfo* info = AppInfo::Instance();
    // The test short-circuits: without an AppInfo nothing is opened and the result is false.
    return info && Application::OpenURL(info->FACEBOOK_LINK);
}

bool Utilities::OpenTwitterPage() {
    AppInfo* info = AppInfo::Instance();
    return info && Application::OpenURL(info->TWITTER_LINK);
}

bool Utilities::ContactUs() {
    AppInfo* info = AppInfo::Instance();
    if (!info) return false;
    // An APP_NAME of "Golf" and a version of "1.2" give "Golf [1.2] Support". The spaces and
    // brackets are why it is escaped before it joins the address.
    std::string subject = info->APP_NAME + " [" + Application::Version() + "] Support";
    return Application::OpenURL("mailto:" + info->SUPPORT_EMAIL + "?subject=" + EscapeURL(subject) +
                                "&body=" + EscapeURL(""));
}

std::string Utilities::EscapeURL(std::string_view url) { return services::EscapeURL(url); }

void Utilities::GoToScene(std::string_view sceneName) { engine::Engine::Get().LoadScene(sceneName); }

}  // namespace ui
