// The server hosts the browser build from that build's own folder, which also holds its
// makefiles, its cache (with the builder's paths) and generated sources: only the page goes out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "server_process.h"

namespace {

namespace fs = std::filesystem;

// Parent folders come first because an ofstream creates none, and names such as po/de.mo need one.
// The temporary stream closes at the end of its statement, so the text is on disk before the
// server starts.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(PageFiles, ThePageIsServedAndTheBuildFolderIsNot) {
    const fs::path folder = fs::temp_directory_path() / ("fairway-page-" + std::to_string(::getpid()));
    // A failed ASSERT returns before the removal at the end, so a folder left under the same
    // process id is cleared here.
    fs::remove_all(folder);
    for (const char* name : {"index.html", "fairway.js", "fairway.wasm", "fairway.data", "sw.js",
                             "manifest.webmanifest", "icon-192.png", "favicon.ico", "po/de.mo",
                             "LICENSE-DejaVu.txt", "CMakeCache.txt", "build.ninja", "CMakeFiles/rules.ninja",
                             "shims_test.js", "po/embedded_catalogues.cpp", ".hidden.js", "page.stamp"}) {
        Write(folder / name, name);
    }
    // The database is placed inside the served folder on purpose: /boards.db must answer 404 there
    // too.
    server_testing::ServerProcess server({"--db", "sqlite:" + (folder / "boards.db").string(), "--static", folder.string()});
    ASSERT_TRUE(server.Started());
    httplib::Client client = server.Client();

    struct Case { const char* path; int status; };
    // No file called healthz is written above, so its 200 comes from the server itself. The last
    // two paths try to climb out of the folder, once plainly and once percent-encoded.
    const Case cases[] = {
        {"/", 200}, {"/index.html", 200}, {"/fairway.js", 200}, {"/fairway.wasm", 200},
        {"/fairway.data", 200}, {"/sw.js", 200}, {"/manifest.webmanifest", 200}, {"/icon-192.png", 200},
        {"/favicon.ico", 200}, {"/po/de.mo", 200}, {"/LICENSE-DejaVu.txt", 200}, {"/healthz", 200},
        {"/CMakeCache.txt", 404}, {"/build.ninja", 404}, {"/CMakeFiles/rules.ninja", 404},
        {"/shims_test.js", 404}, {"/po/embedded_catalogues.cpp", 404}, {"/.hidden.js", 404},
        {"/page.stamp", 404}, {"/boards.db", 404}, {"/../index.html", 404}, {"/%2e%2e/index.html", 404},
    };
    for (const Case& c : cases) {
        const auto answer = client.Get(c.path);
        ASSERT_TRUE(answer) << c.path;
        EXPECT_EQ(answer->status, c.status) << c.path;
    }
    // Each file holds its own name, which shows that the right file was sent.
    EXPECT_EQ(client.Get("/fairway.js")->body, "fairway.js");
    server.Stop(SIGTERM);
    fs::remove_all(folder);
}

}  // namespace
