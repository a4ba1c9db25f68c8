#include "ui/app_info.h"


namespace ui {

void AppInfo::Start() {
    // Runs once: the instance survives reloads, and a reloaded scene's copy is already gone.
    APPSTORE_LINK += APPSTORE_ID;
    PLAYSTORE_LINK += BUNDLE_ID;
    APPSTORE_SHARE_LINK += APPSTORE_ID;
    PLAYSTORE_SHARE_LINK += BUNDLE_ID;
    FACEBOOK_LINK += FACEBOOK_ID;
    TWITTER_LINK += TWITTER_NAME;
}

}  // namespace ui
