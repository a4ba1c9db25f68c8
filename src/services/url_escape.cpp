#include "services/url_escape.h"

namespace services {

namespace {

// ASCII only: the bytes of UTF-8 letters beyond ASCII are always escaped, whatever the locale.
bool Unreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
           c == '*';
}

}  // namespace

std::string EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (Unreserved(c)) {
            out += c;
        } else {
            // A space would be "+" in plain form encoding; "%20" is what mail programs read as a space.
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace services
