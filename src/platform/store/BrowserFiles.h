#pragma once
// The browser's persistent storage for the store's folder. In the web build
// the folder is an IndexedDB file system the page mounts and loads before the
// game starts (web/shell/pre.js); Persist() copies what changed in memory
// back to IndexedDB, one copy at a time (a request during a copy runs right
// after it). Everywhere else files are persistent already and Persist() does
// nothing.
namespace platform {

class BrowserFiles {
public:
    static void Persist();
    static int PersistCount();  // copies requested so far (0 outside the browser)
};

}  // namespace platform
