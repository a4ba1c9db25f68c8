#pragma once

namespace services {

// The phone's advertising and game-services module. On the desktop it only records that the
// game set it up, once, before the first advert or leaderboard request.
class MobileServices {
public:
    static bool IsInitialized() { return initialized_; }
    static void Initialize() {
        if (!initialized_) ++initializeCount_;
        initialized_ = true;
    }
    static int InitializeCount() { return initializeCount_; }

private:
    static inline bool initialized_ = false;
    static inline int initializeCount_ = 0;
};

}  // namespace services
