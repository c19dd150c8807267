#include "platform/store/BrowserFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Module.emberlinePersist is defined by the page's pre.js next to the mount.
EM_JS(void, emberline_persist_files, (), {
    if (Module.emberlinePersist) Module.emberlinePersist();
});
#endif

namespace platform {
namespace {
int gPersistCount = 0;
}

void BrowserFiles::Persist() {
#ifdef __EMSCRIPTEN__
    ++gPersistCount;
    emberline_persist_files();
#endif
}

int BrowserFiles::PersistCount() { return gPersistCount; }

}  // namespace platform
