#include "services/application.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#endif

#include <algorithm>
#include <cstdio>

#include "engine/system/engine.h"
#include "services/process_launcher.h"

namespace services {
namespace {

constexpr const char* kOpener = "xdg-open";
constexpr const char* kDesktopIdentifier = "com.endlessfairway.game";
constexpr const char* kOpenableSchemes[] = {"http", "https", "mailto", "market"};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The scheme of an address: a letter, then letters, digits, "+", "-" or ".", up to the first ":".
std::string_view SchemeOf(std::string_view address) {
    const size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string_view scheme = address.substr(0, colon);
    if (!IsAsciiLetter(scheme[0])) return {};
    for (char c : scheme)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return {};
    return scheme;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// A printable copy for the log: control characters would garble it, and a long address is cut.
std::string Printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text.substr(0, 160)) {
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > 160) out += "...";
    return out;
}

void Warn(const std::string& message) {
    if (engine::Engine::Exists())
        engine::Engine::Get().LogWarning(message);
    else
        std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace

RuntimePlatform Application::Platform() {
    // The desktop build is the only one so far; a phone build answers Android or IOS here.
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::Desktop;
#endif
}

std::string Application::Identifier() { return kDesktopIdentifier; }

std::string Application::Version() { return FAIRWAY_VERSION; }

void Application::Quit() {
    if (engine::Engine::Exists()) engine::Engine::Get().Quit();
}

bool Application::IsOpenableAddress(std::string_view address) {
    const std::string_view scheme = SchemeOf(address);
    if (scheme.empty() || scheme.size() + 1 >= address.size()) return false;  // nothing after "scheme:"
    if (std::none_of(std::begin(kOpenableSchemes), std::end(kOpenableSchemes),
                     [&](const char* allowed) { return EqualsIgnoringCase(scheme, allowed); }))
        return false;
    // A newline or NUL is never part of an address; the opener would see something else than asked.
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

bool Application::OpenURL(std::string_view address) {
    if (!IsOpenableAddress(address)) {
        Warn("OpenURL: refused \"" + Printable(address) + "\" (only http, https, mailto and market addresses open)");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In a page the browser is the opener: a new tab (mailto and market go to their handlers).
    if (!launcher_) {
        const bool opened = SDL_OpenURL(std::string(address).c_str()) == 0;
        if (!opened) Warn("OpenURL: the browser did not open \"" + Printable(address) + "\"");
        return opened;
    }
#endif
    const std::vector<std::string> argv{kOpener, std::string(address)};
    const bool started = launcher_ ? launcher_(argv) : LaunchDetached(argv);
    if (!started) Warn("OpenURL: could not start " + std::string(kOpener) + " for \"" + Printable(address) + "\"");
    return started;
}

}  // namespace services
