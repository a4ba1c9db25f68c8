/*
 * Decides whether movement is reduced: a stored choice wins, and without one the system's setting
 * counts. SetOn stores the choice before raising Changed, so a listener that calls IsOn() sees the
 * new value.
 */
#include "services/reduced_motion.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/store/preferences.h"
#include "engine/system/engine.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace services {

namespace {

bool AskTheSystem() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({
        return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
    }) != 0;
#else
    // A GNOME desktop with its animations turned off. Elsewhere (no desktop session, as in the
    // tests and headless runs) nothing asks.
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    if (!desktop || !*desktop) return false;
    FILE* answer = popen("timeout 1 gsettings get org.gnome.desktop.interface enable-animations 2>/dev/null", "r");
    if (!answer) return false;
    char line[32] = {};
    const bool read = std::fgets(line, sizeof line, answer) != nullptr;
    pclose(answer);
    // The output ends in a newline, so "false" is matched at the start; no output counts as not
    // asking.
    return read && std::string(line).rfind("false", 0) == 0;
#endif
}

}  // namespace

bool ReducedMotion::SystemAsks() {
    // The system is asked on the first call only, as starting a process each time would be slow.
    static const bool asks = AskTheSystem();
    return asks;
}

bool ReducedMotion::IsOn() {
    const int unset = -1;
    const int chosen = engine::Engine::Get().Preferences().GetInt(kPrefKey, unset);
    return chosen == unset ? SystemAsks() : chosen == kOn;
}

void ReducedMotion::SetOn(bool on) {
    engine::Engine::Get().Preferences().SetInt(kPrefKey, on ? kOn : kOff);
    Changed.Raise(on);
}

}  // namespace services
