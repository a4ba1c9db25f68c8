/*
 * Judges a path by its text alone, without touching the disk: first the forbidden characters, then
 * the folder, then the file's ending.
 */
#include "page_files.h"

#include <array>

namespace server {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test comes first, as the subtraction would wrap for a shorter text.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

}  // namespace

bool IsPageFile(std::string_view path) {
    if (path == "/") return true;
    // "/." catches hidden names and "/../" alike.
    if (!StartsWith(path, "/") || path.find("/.") != std::string_view::npos ||
        path.find('\\') != std::string_view::npos || path.find('%') != std::string_view::npos) {
        return false;
    }
    // "/po/de.mo" splits into "/po/" and "de.mo"; folders other than "/po/" and "/" are refused
    // below.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::string_view folder = path.substr(0, path.size() - name.size());
    if (folder == "/po/") return EndsWith(name, ".mo");
    if (folder != "/") return false;
    if (StartsWith(name, "LICENSE")) return EndsWith(name, ".txt");
    if (name.find("test") != std::string_view::npos) return false;  // the page's test shims stay home
    static constexpr std::array<std::string_view, 7> kPageKinds{".html", ".js", ".wasm", ".data",
                                                                ".webmanifest", ".png", ".ico"};
    for (std::string_view kind : kPageKinds) {
        if (EndsWith(name, kind)) return true;
    }
    return false;
}

}  // namespace server
