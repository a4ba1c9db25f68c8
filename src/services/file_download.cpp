#include "services/file_download.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace services {

#ifdef __EMSCRIPTEN__

bool SavedFilesAreDownloads() { return true; }

bool OfferAsDownload(const std::string& path) {
    // Where the browser has a share sheet that takes files (a phone's), the file goes there;
    // elsewhere, or when the sheet cannot take it, it is read from the page's file system and
    // clicked through a link with a download name, the way a page saves a file of its own making.
    return EM_ASM_INT(
               {
                   try {
                       const path = UTF8ToString($0);
                       const name = path.substring(path.lastIndexOf('/') + 1);
                       const type = path.endsWith('.gif') ? 'image/gif' : 'image/png';
                       const blob = new Blob([FS.readFile(path)], {type : type});
                       const download = function() {
                           const url = URL.createObjectURL(blob);
                           const link = document.createElement('a');
                           link.href = url;
                           link.download = name;
                           document.body.appendChild(link);
                           link.click();
                           link.remove();
                           setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
                       };
                       const file = typeof File === 'function' ? new File([blob], name, {type : type}) : null;
                       if (file && navigator.share && navigator.canShare && navigator.canShare({files : [file]})) {
                           navigator.share({files : [file], title : 'Endless Fairway'}).catch(function(error) {
                               // The player closing the sheet is an answer; anything else falls back.
                               if (error && error.name === 'AbortError') return;
                               console.warn('the share sheet did not take the file (' + error + '): downloading it');
                               download();
                           });
                       } else {
                           download();
                       }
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
