/*
 * Builds the share text from a translated singular or plural sentence, the app's name and a store
 * link chosen by platform.
 */
#include "ui/share_message.h"

#include <utility>

#include "services/application.h"
#include "ui/app_info.h"
#include "engine/text/catalogue.h"

namespace ui {

std::string ShareMessage(const AppInfo& info, int score) {
    const std::string& link = services::Application::Platform() == services::RuntimePlatform::IOS
                                  ? info.APPSTORE_SHARE_LINK
                                  : info.PLAYSTORE_SHARE_LINK;
    std::string message = engine::TrN("I sank {n} hole in {game}! Can you beat my score of {n}?",
                                      "I sank {n} holes in {game}! Can you beat my score of {n}?", score);
    // The link is appended after the fill, so it stays outside the translated sentence.
    return engine::Fill(std::move(message), "game", info.APP_NAME) + " " + link;
}

}  // namespace ui
