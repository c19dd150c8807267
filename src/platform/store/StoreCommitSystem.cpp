#include "platform/store/StoreCommitSystem.h"

#include "platform/store/BrowserFiles.h"
#include "platform/store/KeyValueStore.h"

namespace platform {

void StoreCommitSystem::OnEndOfFrame() {
    KeyValueStore* store = KeyValueStore::Current();
    if (!store) return;
    const bool changed = store->HasUncommittedChanges();
    // In the browser the committed file lives in memory until it is copied
    // to the page's persistent storage; a frame that saved something does it.
    if (store->Commit() && changed) BrowserFiles::Persist();
}

}  // namespace platform
