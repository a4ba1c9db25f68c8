#include "engine/platform/system_languages.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

std::vector<std::string> Split(const std::string& list, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(list);
    for (std::string part; std::getline(in, part, separator);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

#ifdef __EMSCRIPTEN__

std::vector<std::string> SystemLanguages() {
    // A page's pointers are 32-bit: the list comes back as the address of a copy on the heap.
    char* list = reinterpret_cast<char*>(static_cast<std::intptr_t>(EM_ASM_INT({
        var languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
        return stringToNewUTF8(languages.join(","));
    })));
    std::vector<std::string> languages = Split(list ? list : "", ',');
    std::free(list);
    return languages;
}

#else

std::vector<std::string> SystemLanguages() {
    auto env = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    std::vector<std::string> languages = Split(env("LANGUAGE"), ':');
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = env(name);
        if (locale.empty()) continue;
        // As gettext does: in the C locale the program speaks its own language, whatever LANGUAGE says.
        const std::string base = locale.substr(0, locale.find('.'));
        if (base == "C" || base == "POSIX") return {};
        languages.push_back(locale);
        break;
    }
    return languages;
}

#endif

}  // namespace engine
