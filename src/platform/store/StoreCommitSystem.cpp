#include "platform/store/StoreCommitSystem.h"

#include "platform/store/KeyValueStore.h"

namespace platform {

void StoreCommitSystem::OnEndOfFrame() {
    if (KeyValueStore* store = KeyValueStore::Current()) store->Commit();
}

}  // namespace platform
