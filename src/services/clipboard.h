#pragma once
#include <string>

namespace services {

// The system's clipboard. Without a window (headless, tests) there is none: the text is kept
// for the game only, and Text() shows what was copied last either way.
class Clipboard {
public:
    // false when the system refused the text.
    static bool SetText(const std::string& text);
    static const std::string& Text() { return last_; }

private:
    static inline std::string last_;
};

}  // namespace services
