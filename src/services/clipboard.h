#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace services {

// The system clipboard, for the support address the contact panel copies.
class Clipboard {
public:
    using Writer = std::function<bool(const std::string& text)>;

    // Puts the text on the clipboard; false (with a log line) when there is none to use, as in a
    // headless run.
    static bool SetText(std::string_view text);

    // Replaces the system clipboard (tests record the text instead); an empty writer restores it.
    static void SetWriter(Writer writer) { writer_ = std::move(writer); }

private:
    static inline Writer writer_;
};

}  // namespace services
