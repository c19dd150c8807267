#pragma once
// An in-memory store made current for one test: the game's store roles work
// against it and nothing touches the disk.
#include <memory>

#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"

class MemoryStore {
public:
    MemoryStore() {
        platform::StoreOptions o;
        o.inMemory = true;
        store = platform::KeyValueStore::Open("", o);
        secure = std::make_unique<platform::SecureStore>(*store, "test-secret");
        platform::KeyValueStore::SetCurrent(store.get());
        platform::SecureStore::SetCurrent(secure.get());
    }
    ~MemoryStore() {
        platform::SecureStore::SetCurrent(nullptr);
        platform::KeyValueStore::SetCurrent(nullptr);
    }
    MemoryStore(const MemoryStore&) = delete;
    MemoryStore& operator=(const MemoryStore&) = delete;

    platform::KeyValueStore* operator->() const { return store.get(); }

    std::unique_ptr<platform::KeyValueStore> store;
    std::unique_ptr<platform::SecureStore> secure;
};
