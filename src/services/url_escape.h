#pragma once
#include <string>
#include <string_view>

namespace services {

// Form-encodes text for use inside an address, with spaces written "%20" (not "+") so that mail
// programs show them as spaces: letters, digits and "-", ".", "_", "*" stay, every other byte of
// the UTF-8 text becomes "%XX".
std::string EscapeURL(std::string_view text);

}  // namespace services
