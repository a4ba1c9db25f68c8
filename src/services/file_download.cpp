#include "services/file_download.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace services {

#ifdef __EMSCRIPTEN__

bool SavedFilesAreDownloads() { return true; }

bool OfferAsDownload(const std::string& path) {
    // The file is read from the page's file system and clicked through a link with a download
    // name, the way a page saves a file of its own making.
    return EM_ASM_INT(
               {
                   try {
                       const path = UTF8ToString($0);
                       const bytes = FS.readFile(path);
                       const type = path.endsWith('.gif') ? 'image/gif' : 'image/png';
                       const url = URL.createObjectURL(new Blob([bytes], {type : type}));
                       const link = document.createElement('a');
                       link.href = url;
                       link.download = path.substring(path.lastIndexOf('/') + 1);
                       document.body.appendChild(link);
                       link.click();
                       link.remove();
                       setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
                       return 1;
                   } catch (e) {
                       console.warn('download not offered: ' + e);
                       return 0;
                   }
               },
               path.c_str()) != 0;
}

#else

bool SavedFilesAreDownloads() { return false; }

bool OfferAsDownload(const std::string&) { return false; }

#endif

}  // namespace services
