/*
 * Runs the layer check on small source trees written to a temporary directory and compares its
 * exit code and output with what is expected. Each case is a set of changes to CleanTree, whose
 * layout table Readme builds from kRows, so an edit to any of these shifts the include counts and
 * line numbers in the expected messages. Two further tests cover the table parser by itself and
 * the handling of bad arguments.
 */
#include "layer_check/layering.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using layer_check::RunLayerCheck;

// docs/architecture.md with the given rows in its layout table, bottom layer first. Rows start at line 9.
// Prose before the section and a table after it name src/ paths too; neither may count.
std::string Readme(const std::vector<std::string>& rows) {
    std::string text =
        "# Endless Fairway\n"
        "\n"
        "Prose naming `src/game/` outside any table.\n"
        "\n"
        "## How the code is laid out\n"
        "\n"
        "| Folder | What is in it |\n"
        "|---|---|\n";
    for (const std::string& row : rows) text += "| `" + row + "` | something |\n";
    // A row outside src/ closes the table, and a deeper heading follows within the same section.
    // Were the row under Figures counted, src/engine/math would be listed twice and the clean tree
    // would fail.
    text +=
        "| `tests/` | GoogleTest |\n"
        "\n"
        "### Notes\n"
        "\n"
        "Still part of the section.\n"
        "\n"
        "## Figures\n"
        "\n"
        "| What | Figure |\n"
        "|---|---|\n"
        "| `src/engine/math/` | measured |\n";
    return text;
}

// The last row names a file, yet it stands for the files directly in src/, and the parser returns
// it as "src".
const std::vector<std::string> kRows = {"src/engine/math/", "src/engine/core/", "src/game/", "src/main.cpp"};

// A tree that includes only downwards: math <- core <- game <- the top files.
std::map<std::string, std::string> CleanTree() {
    // The clean tree's 8 includes are one in core/object.h, two in object.cpp, one in ball.h,
    // three in ball.cpp and one in main.cpp. System and box2d headers do not count, nor does
    // notes.txt, whose include would otherwise point upwards. Taking "tuning.h" for the top file
    // would also make game include a higher layer.
    return {
        {"docs/architecture.md", Readme(kRows)},
        {"src/engine/math/vec.h", "#pragma once\n#include <cmath>\n"},
        {"src/engine/core/object.h", "#pragma once\n#include \"engine/math/vec.h\"\n"},
        {"src/engine/core/object.cpp", "#include \"engine/core/object.h\"\n#include \"object.h\"\n\n#include <vector>\n"},
        {"src/game/ball.h", "#pragma once\n#include \"engine/core/object.h\"\n#include \"box2d/box2d.h\"\n"},
        // "tuning.h" is the game's own, not the top one of the same name.
        {"src/game/ball.cpp", "#include \"game/ball.h\"\n  #  include \"engine/math/vec.h\"\n#include \"tuning.h\"\n"},
        {"src/game/tuning.h", "#pragma once\n"},
        {"src/tuning.h", "#pragma once\n"},
        {"src/main.cpp", "#include \"game/ball.h\"\n"},
        {"src/engine/core/notes.txt", "#include \"game/ball.h\"\n"},
    };
}

struct Case {
    const char* name;
    std::map<std::string, std::optional<std::string>> changes;  // replaces, adds, or removes (nullopt) files
    // 0 when the includes run one way, 1 when the tree or its table has a problem, 2 when the
    // check cannot be carried out.
    int code;
    std::vector<std::string> out;  // every line printed, in order
    std::string err;               // part of what goes to stderr; "" means nothing may
};

const Case kCases[] = {
    {"clean tree", {}, 0, {"layers: 4 folders, 8 includes, one-way"}, ""},
    {"include upwards",
     {{"src/engine/core/object.cpp", "#include \"engine/core/object.h\"\n\n#include \"game/ball.h\"\n"},
      {"src/game/ball.h", "#pragma once\n"}},
     1,
     {"src/engine/core/object.cpp:3 includes game/ball.h: src/engine/core may not include src/game, which lies above it"},
     ""},
    {"folders including each other",
     {{"src/engine/core/object.cpp", "#include \"engine/core/object.h\"\n\n#include \"game/ball.h\"\n"}},
     1,
     {"src/engine/core/object.cpp:3 includes game/ball.h: src/engine/core may not include src/game, which lies above it",
      "src/engine/core and src/game include each other",
      "units that include each other: src/engine/core/object, src/game/ball"},
     ""},
    // However the include is written, it is the file the compiler finds that counts.
    {"include upwards in angle brackets",
     {{"src/engine/core/object.cpp", "#include \"engine/core/object.h\"\n#include <game/tuning.h>\n"}},
     1,
     {"src/engine/core/object.cpp:2 includes game/tuning.h: src/engine/core may not include src/game, which lies above it",
      "src/engine/core and src/game include each other"},
     ""},
    {"include upwards through ../",
     {{"src/engine/math/vec.h", "#pragma once\n#include \"../../game/tuning.h\"\n"}},
     1,
     {"src/engine/math/vec.h:2 includes ../../game/tuning.h: src/engine/math may not include src/game, which lies above "
      "it",
      "src/engine/math and src/game include each other"},
     ""},
    {"../ that leaves src/ is not ours", {{"src/game/tuning.h", "#pragma once\n#include \"../../README.md\"\n"}}, 0,
     {"layers: 4 folders, 8 includes, one-way"}, ""},
    // Units in a loop fail above the engine; inside it they are listed only.
    {"units including each other above the engine",
     {{"src/game/tuning.h", "#pragma once\n#include \"ball.h\"\n"}},
     1,
     {"units that include each other: src/game/ball, src/game/tuning"},
     ""},
    {"units including each other inside the engine",
     {{"src/engine/core/clock.h", "#pragma once\n#include \"object.h\"\n"},
      {"src/engine/core/object.cpp", "#include \"engine/core/object.h\"\n#include \"clock.h\"\n"}},
     0,
     {"layers: 4 folders, 9 includes, one-way", "units that include each other: src/engine/core/clock, src/engine/core/object"},
     ""},
    {"order comes from the table",
     {{"docs/architecture.md", Readme({"src/engine/math/", "src/game/", "src/engine/core/", "src/main.cpp"})}},
     1,
     {"src/game/ball.h:2 includes engine/core/object.h: src/game may not include src/engine/core, which lies above it"},
     ""},
    {"folder missing from the table",
     {{"src/audio/sound.h", "#pragma once\n#include \"engine/math/vec.h\"\n"}},
     1,
     {"src/audio: folder not in the layout table of docs/architecture.md"},
     ""},
    {"top files without a row",
     {{"docs/architecture.md", Readme({"src/engine/math/", "src/engine/core/", "src/game/"})}},
     1,
     {"src: folder not in the layout table of docs/architecture.md"},
     ""},
    {"folder listed twice or not there",
     {{"docs/architecture.md", Readme({"src/engine/math/", "src/engine/core/", "src/game/", "src/engine/math/", "src/sound/",
                            "src/main.cpp"})}},
     1,
     {"src/engine/math: listed twice in the layout table of docs/architecture.md (lines 9 and 12)",
      "src/sound: in the layout table of docs/architecture.md but not a folder"},
     ""},
    {"no layout section", {{"docs/architecture.md", "# Endless Fairway\n\n## Figures\n"}}, 2, {}, "no section headed"},
    {"layout section without src rows",
     {{"docs/architecture.md", "## How the code is laid out\n\n| `tests/` | GoogleTest |\n"}}, 2, {}, "no table rows"},
    {"no layout file", {{"docs/architecture.md", std::nullopt}}, 2, {}, "cannot read"},
};

// The final newline adds no empty entry, and empty text gives an empty list, which is what the
// cases with exit code 2 expect on standard output.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LayerCheck, ReportsEachKindOfProblem) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so no file from the case before can add a folder or an
        // include.
        testing_support::TempDir dir;
        auto tree = CleanTree();
        for (const auto& [path, contents] : c.changes) {
            if (contents) {
                tree[path] = *contents;
            } else {
                // Only the case without a layout file uses this.
                tree.erase(path);
            }
        }
        for (const auto& [path, contents] : tree) {
            const std::filesystem::path file = dir.File(path);
            // Opening an output stream does not create missing folders, and the stream's failure
            // would go unnoticed here.
            std::filesystem::create_directories(file.parent_path());
            // The temporary stream closes at the end of the statement, so the contents are written
            // out before the check reads them.
            std::ofstream(file, std::ios::binary) << contents;
        }

        std::ostringstream out, err;
        EXPECT_EQ(RunLayerCheck({dir.Path()}, out, err), c.code);
        EXPECT_EQ(SplitLines(out.str()), c.out);
        // Needs its own branch: a search for "" succeeds in any text, so unexpected error output
        // would pass.
        if (c.err.empty()) {
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
        }
    }
}

// The order of the folders is the layering itself, so it is compared as a sequence. Trailing
// slashes are gone from the names.
TEST(LayerCheck, ReadsTheLayersBottomToTop) {
    const layer_check::Layout layout = layer_check::ParseLayout(Readme(kRows));
    EXPECT_TRUE(layout.found);
    EXPECT_EQ(layout.folders, (std::vector<std::string>{"src/engine/math", "src/engine/core", "src/game", "src"}));
    EXPECT_TRUE(layout.problems.empty());
}

TEST(LayerCheck, BadUsageExitsWithTwo) {
    // No argument, one too many, and an empty path, which is refused as bad usage and not taken
    // for the current directory.
    const std::vector<std::vector<std::string>> usages = {{}, {"a", "b"}, {""}};
    for (const auto& args : usages) {
        std::ostringstream out, err;
        EXPECT_EQ(RunLayerCheck(args, out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find("usage: layer_check"), std::string::npos);
    }
    testing_support::TempDir dir;
    std::ostringstream out, err;
    // File only joins the names and creates nothing, so this path does not exist. The argument
    // count is right, so the message is about the directory.
    EXPECT_EQ(RunLayerCheck({dir.File("nowhere")}, out, err), 2);
    EXPECT_NE(err.str().find("not a directory"), std::string::npos);
}

}  // namespace
