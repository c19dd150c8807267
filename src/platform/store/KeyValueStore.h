#pragma once
// The engine's persistent key–value store, one SQLite file per install.
// Every entry lives in memory: reads and writes hit that map at once, so a
// write is visible to every reader straight away. The frame's writes reach
// the file in one transaction when Commit() runs at the end of the frame
// (StoreCommitSystem), so a crash loses at most the current frame's writes.
// Main thread only.
//
//   auto store = KeyValueStore::Open(KeyValueStore::DefaultPath(), options);
//   store->SetInt("PlayerMoney", 500);
//   int money = store->GetInt("PlayerMoney");   // 500, before any commit
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/store/StoreOptions.h"

namespace platform {

enum class EntryKind { None = 0, Int = 1, Float = 2, Text = 3, IntArray = 4 };

class KeyValueStore {
public:
    // Opens (or creates) the store at `path`; an empty path or options.inMemory
    // gives a store that never touches the disk. Never fails: a broken file is
    // moved aside and a fresh store starts; an unusable place runs in memory.
    static std::unique_ptr<KeyValueStore> Open(const std::string& path, const StoreOptions& options = {});
    // $XDG_DATA_HOME/emberline/store.db, else ~/.local/share/emberline/store.db; creates the folder.
    static std::string DefaultPath();

    ~KeyValueStore();  // commits what is still pending, then closes the file
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(const std::string& key) const;       // an entry of any kind exists
    EntryKind KindOf(const std::string& key) const;  // None when absent
    // Typed reads: the default when the key is absent or holds another kind.
    int32_t GetInt(const std::string& key, int32_t def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    std::vector<int32_t> GetIntArray(const std::string& key, const std::vector<int32_t>& def = {}) const;

    // Writes replace whatever the key held, of any kind.
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void SetIntArray(const std::string& key, const std::vector<int32_t>& value);
    void DeleteKey(const std::string& key);  // engine and tools only; drops its check entry too

    std::vector<std::string> Keys() const;  // game keys, sorted; check entries are not keys
    Json DumpJson() const;                  // {key: value} of the game keys (console "store dump")

    // Check entries of the verified-write layer, kept apart from the game keys.
    void SetCheck(const std::string& key, const std::string& check);
    const std::string* FindCheck(const std::string& key) const;  // null when none

    bool Commit();                 // this frame's writes in one transaction; false if it failed (kept for the next try)
    size_t PendingWrites() const;  // keys changed since the last successful commit
    bool IsPersistent() const;     // false when running in memory
    bool IsReadOnly() const;       // progress loaded from a file this run cannot write
    const std::string& Path() const;  // the file used or tried ("" when opened in memory)

    static KeyValueStore* Current();  // the process-wide store (null before start-up)
    static void SetCurrent(KeyValueStore* store);

private:
    struct Impl;
    explicit KeyValueStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
