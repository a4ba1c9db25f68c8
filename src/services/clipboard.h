#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace services {

// The system clipboard: the support address the contact panel copies, the share screen's message.
class Clipboard {
public:
    using Writer = std::function<bool(const std::string& text)>;

    // Puts the text on the clipboard; false (with a log line) when there is none to use, as in a
    // headless run.
    static bool SetText(std::string_view text);
    // What was copied last, whether the system took it or not.
    static const std::string& Text() { return last_; }

    // Replaces the system clipboard (tests record the text instead); an empty writer restores it.
    static void SetWriter(Writer writer) { writer_ = std::move(writer); }

private:
    static inline Writer writer_;
    static inline std::string last_;
};

}  // namespace services
