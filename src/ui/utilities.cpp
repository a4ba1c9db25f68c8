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

void Utilities::RateApp() {
    switch (Application::Platform()) {
        case RuntimePlatform::Android:
            Application::OpenURL("market://details?id=" + Application::Identifier());
            break;
        case RuntimePlatform::IOS:
            if (AppInfo* info = AppInfo::Instance()) Application::OpenURL(info->APPSTORE_LINK);
            break;
        case RuntimePlatform::Desktop:
            break;
    }
}

void Utilities::ShowMoreGames() {
    AppInfo* info = AppInfo::Instance();
    if (!info) return;
    switch (Application::Platform()) {
        case RuntimePlatform::Android:
            Application::OpenURL(info->PLAYSTORE_HOMEPAGE);
            break;
        case RuntimePlatform::IOS:
            Application::OpenURL(info->APPSTORE_HOMEPAGE);
            break;
        case RuntimePlatform::Desktop:
            break;
    }
}

void Utilities::OpenFacebookPage() {
    if (AppInfo* info = AppInfo::Instance()) Application::OpenURL(info->FACEBOOK_LINK);
}

void Utilities::OpenTwitterPage() {
    if (AppInfo* info = AppInfo::Instance()) Application::OpenURL(info->TWITTER_LINK);
}

void Utilities::ContactUs() {
    AppInfo* info = AppInfo::Instance();
    if (!info) return;
    std::string subject = info->APP_NAME + " [" + Application::Version() + "] Support";
    Application::OpenURL("mailto:" + info->SUPPORT_EMAIL + "?subject=" + EscapeURL(subject) + "&body=" + EscapeURL(""));
}

std::string Utilities::EscapeURL(std::string_view url) { return services::EscapeURL(url); }

void Utilities::GoToScene(std::string_view sceneName) { engine::Engine::Get().LoadScene(sceneName); }

}  // namespace ui
