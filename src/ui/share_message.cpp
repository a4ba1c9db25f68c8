/*
 * The sentence is put together from the score, the app's name and one store link, which is chosen
 * by the platform at the time of the call.
 */
#include "ui/share_message.h"

#include "services/application.h"
#include "ui/app_info.h"

namespace ui {

std::string ShareMessage(const AppInfo& info, int score) {
    const std::string& link = services::Application::Platform() == services::RuntimePlatform::IOS
                                  ? info.APPSTORE_SHARE_LINK
                                  : info.PLAYSTORE_SHARE_LINK;
    // A score of 1 reads "1 hole"; 0 and the rest take the plural.
    std::string holes = std::to_string(score) + (score == 1 ? " hole" : " holes");
    return "I sank " + holes + " in " + info.APP_NAME + "! Can you beat my score of " + std::to_string(score) +
           "? " + link;
}

}  // namespace ui
