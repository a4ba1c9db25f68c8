/*
 * Keeps the identifiers whole and the store and social links as prefixes, to which Start appends
 * the matching identifier in place. Until Start has run a link is only its prefix, and an
 * identifier changed afterwards no longer reaches its link.
 */
#pragma once
#include <string>

#include "engine/core/single_instance.h"

namespace ui {

// The game's identifiers and links; the links are completed from the identifiers once, when
// the first instance starts.
class AppInfo : public engine::SingleInstance<AppInfo> {
public:
    std::string APP_NAME = "[YOUR_APP_NAME]";
    std::string APPSTORE_ID = "[YOUR_APPSTORE_ID]";
    std::string BUNDLE_ID = "[YOUR_BUNDLE_ID]";
    std::string APPSTORE_LINK = "itms-apps://itunes.apple.com/app/id";
    std::string PLAYSTORE_LINK = "market://details?id=";
    std::string APPSTORE_SHARE_LINK = "https://itunes.apple.com/app/id";
    std::string PLAYSTORE_SHARE_LINK = "https://play.google.com/store/apps/details?id=";
    std::string APPSTORE_HOMEPAGE = "[YOUR_APPSTORE_HOMEPAGE]";
    std::string PLAYSTORE_HOMEPAGE = "[YOUR_PLAYSTORE_HOMEPAGE]";
    std::string FACEBOOK_ID = "[YOUR_FACEBOOK_ID]";
    std::string TWITTER_NAME = "[YOUR_TWITTER_NAME]";
    std::string SUPPORT_EMAIL = "[YOUR_SUPPORT_EMAIL]";
    std::string FACEBOOK_LINK = "https://facebook.com/";
    std::string TWITTER_LINK = "https://twitter.com/";

protected:
    // Appends in place, so a second run on the same instance would put each identifier on its link
    // twice.
    void Start() override;

private:
};

}  // namespace ui
