#include "layer_check/layering.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <utility>

namespace layer_check {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kWhitespace = " \t\r";

std::string_view Trim(std::string_view s) {
    const auto begin = s.find_first_not_of(kWhitespace);
    if (begin == std::string_view::npos) return {};
    const auto end = s.find_last_not_of(kWhitespace);
    return s.substr(begin, end - begin + 1);
}

// The views point into the caller's text, which must outlive them. Blank lines are kept so that
// index + 1 is the line number: "a\n\nb" gives three entries, while "a\n" gives one because a
// final newline starts no further line.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// "# " and "## " close the section; "### " and deeper stay inside it.
bool ClosesSection(std::string_view line) {
    // The index of the first other character equals the number of leading hashes, so "### x" gives
    // 3 and stays inside. An empty line gives npos, which is greater than 2 and also stays inside.
    const auto hashes = line.find_first_not_of('#');
    if (hashes == 0 || hashes > 2) return false;
    return hashes == std::string_view::npos || line[hashes] == ' ';
}

// The src folder a table row stands for, or "" when its first cell is not a backticked path
// under src/. A row naming a file stands for the folder the file sits in.
std::string RowFolder(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '|') return {};
    line.remove_prefix(1);
    // Without a second bar, find returns npos and the cell is the rest of the row. Header and
    // separator rows drop out at the backtick test below.
    const std::string_view cell = Trim(line.substr(0, line.find('|')));
    if (cell.size() < 2 || cell.front() != '`') return {};
    const auto close = cell.find('`', 1);
    if (close == std::string_view::npos) return {};
    std::string path(Trim(cell.substr(1, close - 1)));
    if (path != "src" && !path.starts_with("src/")) return {};

    // The trailing slash decides how a dotted name is read: "src/v1.2/" is kept as a folder, while
    // "src/main.cpp" loses its last part and becomes "src".
    const bool names_folder = path.ends_with('/');
    fs::path normal = fs::path(path).lexically_normal();
    if (!normal.has_filename()) normal = normal.parent_path();  // the trailing slash
    if (!names_folder && normal.filename().string().find('.') != std::string::npos) {
        normal = normal.parent_path();
    }
    std::string folder = normal.generic_string();
    if (folder != "src" && !folder.starts_with("src/")) return {};  // e.g. "src/../x"
    return folder;
}

bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // For an empty file this insertion sets failbit on buffer, but str() still yields "", so the
    // file counts as read.
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// The name in a line of the form #include "name" or #include <name>, or "" for any other line.
struct IncludeName {
    std::string_view name;
    bool angled = false;  // <name>: looked for on the include path only, not beside the file
};
IncludeName IncludedName(std::string_view line) {
    auto skip = [&line] {
        const auto start = line.find_first_not_of(kWhitespace);
        line.remove_prefix(start == std::string_view::npos ? line.size() : start);
    };
    skip();
    if (!line.starts_with('#')) return {};
    line.remove_prefix(1);
    skip();
    if (!line.starts_with("include")) return {};
    line.remove_prefix(7);
    skip();
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return {};
    const bool angled = line.front() == '<';
    line.remove_prefix(1);
    const auto close = line.find(angled ? '>' : '"');
    if (close == std::string_view::npos) return {};
    return {line.substr(0, close), angled};
}

struct Include {
    std::string file;    // e.g. "src/engine/core/object.cpp"
    std::size_t line = 0;
    std::string name;    // as written, e.g. "engine/system/engine.h"
    std::string from;    // folder of the including file
    std::string to;      // folder of the included file
    std::string target;  // the included file, e.g. "src/engine/system/engine.h"
};

// The file under src/ that an include names, as the compiler finds it: a quoted name beside the
// including file first, then on the include path (src/); an angled one on the include path only.
// "" when it names nothing under src/ (the standard library, SDL, Box2D...).
std::string IncludedFile(const fs::path& root, const fs::path& file, const IncludeName& include) {
    const fs::path name(include.name);
    if (name.empty() || name.is_absolute()) return {};
    std::vector<fs::path> candidates;
    if (!include.angled) candidates.push_back((file.parent_path() / name).lexically_normal());
    candidates.push_back((fs::path("src") / name).lexically_normal());
    for (const fs::path& candidate : candidates) {
        if (candidate.empty() || *candidate.begin() != "src") continue;  // "../" out of src/
        std::error_code ec;
        if (fs::is_regular_file(root / candidate, ec)) return candidate.generic_string();
    }
    return {};
}

// A unit is a header with its source: the path without its extension.
std::string UnitOf(const std::string& file) { return fs::path(file).replace_extension().generic_string(); }

// The groups of units that include each other in a loop, each sorted, the groups in order.
std::vector<std::vector<std::string>> UnitLoops(const std::vector<Include>& includes) {
    std::map<std::string, std::set<std::string>> graph;
    for (const Include& include : includes) {
        const std::string from = UnitOf(include.file), to = UnitOf(include.target);
        graph[to];
        if (from != to) graph[from].insert(to);
    }
    // Tarjan's strongly connected components.
    std::map<std::string, std::size_t> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> loops;
    std::size_t next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const std::string& w : graph[v]) {
            if (!index.contains(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.contains(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> group;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            group.push_back(w);
        } while (w != v);
        if (group.size() > 1) {
            std::sort(group.begin(), group.end());
            loops.push_back(std::move(group));
        }
    };
    for (const auto& [unit, _] : graph) {
        if (!index.contains(unit)) visit(unit);
    }
    std::sort(loops.begin(), loops.end());
    return loops;
}

std::string Counted(std::size_t n, std::string_view word) {
    return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

}  // namespace

Layout ParseLayout(std::string_view readme) {
    Layout layout;
    std::map<std::string, std::size_t> first_row;  // folder -> line of its first row
    bool inside = false;
    const auto lines = Lines(readme);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (!inside) {
            if (!layout.found && line.starts_with(kLayoutHeading)) inside = layout.found = true;
            continue;
        }
        if (ClosesSection(line)) break;
        std::string folder = RowFolder(line);
        if (folder.empty()) continue;
        // Neighbouring rows for one folder (two top files, say) make one layer.
        if (!layout.folders.empty() && layout.folders.back() == folder) continue;
        const auto [it, fresh] = first_row.emplace(folder, i + 1);
        if (!fresh) {
            layout.problems.push_back(folder + ": listed twice in the layout table of " + std::string(kLayoutFile) + " (lines " +
                                      std::to_string(it->second) + " and " + std::to_string(i + 1) + ")");
            continue;
        }
        layout.folders.push_back(std::move(folder));
    }
    return layout;
}

// The words "one-way" are fixed and problems is not consulted, so print this only when problems is
// empty.
std::string CheckResult::Summary() const {
    return "layers: " + Counted(folders, "folder") + ", " + Counted(includes, "include") + ", one-way";
}

CheckResult CheckLayers(const fs::path& root) {
    CheckResult result;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        result.error = "layer_check: " + root.string() + " is not a directory";
        return result;
    }
    std::string readme;
    if (!ReadFile(root / kLayoutFile, readme)) {
        result.error = "layer_check: cannot read " + (root / kLayoutFile).string();
        return result;
    }
    Layout layout = ParseLayout(readme);
    if (!layout.found) {
        result.error = "layer_check: " + std::string(kLayoutFile) + " has no section headed \"" + std::string(kLayoutHeading) + "\"";
        return result;
    }
    if (layout.folders.empty()) {
        result.error = "layer_check: the section \"" + std::string(kLayoutHeading) +
                       "\" of " + std::string(kLayoutFile) + " has no table rows naming a path under src/";
        return result;
    }
    const fs::path src = root / "src";
    if (!fs::is_directory(src, ec)) {
        result.error = "layer_check: " + src.string() + " is not a directory";
        return result;
    }

    std::map<std::string, std::size_t> layer;
    for (std::size_t i = 0; i < layout.folders.size(); ++i) layer[layout.folders[i]] = i;

    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(src, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const auto extension = it->path().extension();
        if ((extension == ".h" || extension == ".cpp") && it->is_regular_file(ec)) {
            files.push_back(it->path().lexically_relative(root));
        }
    }
    std::sort(files.begin(), files.end());

    std::set<std::string> source_folders;
    std::vector<Include> includes;
    for (const fs::path& file : files) {
        const std::string from = file.parent_path().generic_string();
        source_folders.insert(from);
        std::string text;
        if (!ReadFile(root / file, text)) continue;
        const auto lines = Lines(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const IncludeName name = IncludedName(lines[i]);
            std::string target = IncludedFile(root, file, name);
            if (target.empty()) continue;
            std::string to = fs::path(target).parent_path().generic_string();
            includes.push_back({file.generic_string(), i + 1, std::string(name.name), from, std::move(to),
                                std::move(target)});
        }
    }
    result.folders = source_folders.size();
    result.includes = includes.size();

    result.problems = std::move(layout.problems);
    for (const std::string& folder : layout.folders) {
        if (!fs::is_directory(root / folder, ec)) {
            result.problems.push_back(folder + ": in the layout table of " + std::string(kLayoutFile) + " but not a folder");
        }
    }
    // A folder whose headers are included counts as well, even if it holds no .h or .cpp itself.
    std::set<std::string> unlisted;
    for (const std::string& folder : source_folders) {
        if (!layer.contains(folder)) unlisted.insert(folder);
    }
    for (const Include& include : includes) {
        if (!layer.contains(include.to)) unlisted.insert(include.to);
    }
    for (const std::string& folder : unlisted) {
        result.problems.push_back(folder + ": folder not in the layout table of " + std::string(kLayoutFile));
    }

    std::set<std::pair<std::string, std::string>> edges;
    for (const Include& include : includes) {
        if (include.from == include.to) continue;
        edges.emplace(include.from, include.to);
        const auto from = layer.find(include.from);
        const auto to = layer.find(include.to);
        if (from == layer.end() || to == layer.end() || to->second < from->second) continue;
        result.problems.push_back(include.file + ":" + std::to_string(include.line) + " includes " + include.name +
                                  ": " + include.from + " may not include " + include.to +
                                  ", which lies above it");
    }

    // Folders that include each other, the lower one named first.
    auto rank = [&layer](const std::string& folder) {
        const auto it = layer.find(folder);
        return std::pair(it == layer.end() ? layer.size() : it->second, folder);
    };
    std::vector<std::pair<std::string, std::string>> mutual;
    for (const auto& [a, b] : edges) {
        if (rank(a) < rank(b) && edges.contains({b, a})) mutual.emplace_back(a, b);
    }
    std::sort(mutual.begin(), mutual.end(), [&rank](const auto& x, const auto& y) {
        return std::pair(rank(x.first), rank(x.second)) < std::pair(rank(y.first), rank(y.second));
    });
    for (const auto& [a, b] : mutual) result.problems.push_back(a + " and " + b + " include each other");

    // Above the engine every unit has one owner of what it holds, so a loop there fails; the
    // engine's own modules are listed only.
    for (const auto& loop : UnitLoops(includes)) {
        std::string line = "units that include each other:";
        for (std::size_t i = 0; i < loop.size(); ++i) line += (i ? ", " : " ") + loop[i];
        const bool engineOnly = std::all_of(loop.begin(), loop.end(),
                                            [](const std::string& unit) { return unit.starts_with("src/engine/"); });
        (engineOnly ? result.unitLoops : result.problems).push_back(std::move(line));
    }
    return result;
}

int RunLayerCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    constexpr std::string_view kUsage =
        "usage: layer_check <repository root>\n"
        "Checks that src/ only includes downwards, in the layer order of the table under\n"
        "\"## How the code is laid out\" in docs/architecture.md (first row = lowest layer), and lists\n"
        "the units (a header with its source) that include each other in a loop: a loop fails\n"
        "unless all its units lie in src/engine/.\n";
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
        out << kUsage;
        return 0;
    }
    if (args.size() != 1 || args[0].empty()) {
        err << kUsage;
        return 2;
    }
    const CheckResult result = CheckLayers(args[0]);
    if (!result.Usable()) {
        err << result.error << "\n";
        return 2;
    }
    for (const std::string& problem : result.problems) out << problem << "\n";
    if (result.problems.empty()) out << result.Summary() << "\n";
    // Loops inside the engine are listed; those above it are among the problems.
    for (const std::string& loop : result.unitLoops) out << loop << "\n";
    return result.problems.empty() ? 0 : 1;
}

}  // namespace layer_check
