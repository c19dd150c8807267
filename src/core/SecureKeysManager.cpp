/*
 * Passes the key list to the current secure store in Awake, if there is one, and destroys the
 * component either way.
 */
#include "core/SecureKeysManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/store/SecureStore.h"

namespace game {

void SecureKeysManager::Awake() {
    if (auto* store = platform::SecureStore::Current()) store->SetKeyList(keys);
    platform::Destroy(this);
}

EMBERLINE_REGISTER(SecureKeysManager, platform::Behaviour) { t.Field("keys", &SecureKeysManager::keys); }

}  // namespace game
