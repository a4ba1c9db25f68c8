#pragma once
#include <string>
#include <vector>

namespace engine {

// The languages the player's system asks for, best first: on a desktop LANGUAGE's list, then
// the locale of messages (LC_ALL, LC_MESSAGES, LANG, the first one set); in a browser
// navigator.languages.
std::vector<std::string> SystemLanguages();

}  // namespace engine
