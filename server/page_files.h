#pragma once
// Which paths of the browser build's folder the server hands out. That folder is also the web
// build's own working folder (its cache, its makefiles, generated sources, a test shim), which
// carry the builder's paths: only what the page itself loads goes out.
#include <string_view>

namespace server {

// True for a path of the page: "/" (the index), a file of a kind the page loads (the code, the
// data, the manifest, the icons, the translations, the service worker) or a licence the page
// links. Never a hidden name, a folder climb, or a build file.
bool IsPageFile(std::string_view path);

}  // namespace server
