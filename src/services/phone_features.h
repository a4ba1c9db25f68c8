#pragma once

namespace services {

// What a phone's browser lends a game beyond its page: the whole screen, the screen kept awake
// and the vibration motor. Each does nothing where it is missing (the desktop, a browser without
// the interface), and fails quietly: none of them is needed to play.
class PhoneFeatures {
public:
    // A browser on a touch phone: where the three are worth offering.
    static bool OnPhone();
    // The page takes the whole screen; only from a tap (browsers refuse it otherwise).
    static void EnterFullscreen();
    // Keeps the screen from dimming while true; let go when false.
    static void KeepScreenAwake(bool awake);
    // A short buzz.
    static void Vibrate(int milliseconds);
};

}  // namespace services
