#pragma once
#include <string>

namespace services {

// On a phone's browser a saved file stays inside the page's own storage, where the player
// cannot reach it: it is handed to the browser as a download instead. Elsewhere the file is
// already where the player looks for it.
bool SavedFilesAreDownloads();

// Offers the file at `path` to the browser's share sheet where it has one that takes files, and
// otherwise as a download named after it; false where files are not downloads (the desktop) or
// the browser refused.
bool OfferAsDownload(const std::string& path);

}  // namespace services
