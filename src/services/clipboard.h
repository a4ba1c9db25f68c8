#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace services {

// The system clipboard: the support address the contact panel copies, the share screen's message.
class Clipboard {
public:
    using Writer = std::function<bool(const std::string& text)>;

    // What became of the last SetText.
    enum class Outcome { Copied, Failed, Pending };

    // Puts the text on the clipboard; false (with a log line) when there is none to use, as in a
    // headless run. In a browser the page's clipboard takes it a moment later (or refuses it):
    // true then means asked, and LastOutcome says when it is known.
    static bool SetText(std::string_view text);
    static Outcome LastOutcome();
    // What was copied last, whether the system took it or not.
    static const std::string& Text() { return last_; }

    // Replaces the system clipboard (tests record the text instead); an empty writer restores it.
    static void SetWriter(Writer writer) { writer_ = std::move(writer); }

private:
    static inline Writer writer_;
    static inline std::string last_;
    static inline bool lastTaken_ = false;
    static inline int requests_ = 0;  // in a browser: the number of the last request
};

}  // namespace services
