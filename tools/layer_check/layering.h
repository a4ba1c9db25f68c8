#pragma once
// The layering check: docs/architecture.md lists the folders of src/ bottom to top in the table of its
// "How the code is laid out" section, and a file may only include from its own layer or below,
// however the include is written ("x/y.h", <x/y.h>, "../x/y.h"). Units (a header with its
// source) that include each other in a loop fail too, unless they all lie in src/engine/, whose
// loops are listed only.

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace layer_check {

inline constexpr std::string_view kLayoutFile = "docs/architecture.md";  // from the repository root
inline constexpr std::string_view kLayoutHeading = "## How the code is laid out";

// The layer order read from docs/architecture.md.
struct Layout {
    bool found = false;                // the section heading is there
    std::vector<std::string> folders;  // e.g. "src/engine/math", bottom layer first; "src" for the top files
    std::vector<std::string> problems; // rows the order cannot be read from, e.g. a folder listed twice
};

// Reads the layout table out of the text of docs/architecture.md.
Layout ParseLayout(std::string_view readme);

struct CheckResult {
    std::string error;                  // set when nothing could be checked (no layout file, no section)
    std::vector<std::string> problems;   // one line each, empty when the tree is one-way
    std::vector<std::string> unitLoops;  // one line for each group of engine units that include each other
                                         // (a group with a unit above the engine is a problem)
    std::size_t folders = 0;             // folders under src/ holding .h or .cpp files
    std::size_t includes = 0;            // includes ("x.h" or <x.h>) that name a file under src/

    bool Usable() const { return error.empty(); }
    std::string Summary() const;
};

// Checks the tree at root (the folder holding docs/ and src/).
CheckResult CheckLayers(const std::filesystem::path& root);

// The command line: args without the program name. Returns 0 when clean, 1 with problems and 2
// on bad usage or when the layout cannot be read.
int RunLayerCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace layer_check
