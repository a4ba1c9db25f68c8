#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

enum class RuntimePlatform { Android, IOS, Desktop };

// Starts a program with an argument list (argv[0] is the program) and reports whether it started.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// What the game asks of the operating system: which platform it runs on, its identity, quitting,
// and opening addresses in the program the system chooses (browser, mail, store).
class Application {
public:
    static RuntimePlatform Platform();
    static std::string Identifier();  // the package identifier, as the system knows the game
    static std::string Version();     // the game's version string

    // Asks the platform loop to close the game after this frame.
    static void Quit();

    // Hands an http, https, mailto or market address to the system's opener (xdg-open here),
    // as one argument of an argument list: no shell ever sees it. Other schemes, and addresses
    // with control characters, are refused with a log line. True when the opener was started.
    static bool OpenURL(std::string_view address);
    static bool IsOpenableAddress(std::string_view address);

    // Replaces how the opener is started (tests record the argument list instead); an empty
    // launcher restores the real one.
    static void SetLauncher(ProgramLauncher launcher) { launcher_ = std::move(launcher); }

private:
    static inline ProgramLauncher launcher_;
};

}  // namespace services
