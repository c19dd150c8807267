#pragma once
// Verified writes over the engine store: the value goes in clear under its key
// (so plain reads see it) plus a check entry, an HMAC-SHA256 of key, kind and
// value. The check makes tampering with the file evident to tools; reads never
// consult it, so a value that fails its check still reads as stored.
// The secret is a setting (StoreOptions::hmacKey), else a random per-install
// key file "<store path>.key" (mode 0600). It is never logged.
//
//   auto secure = SecureStore::Open(*store, options);
//   secure->SetBool("NeedTutorial", true);
//   bool need = secure->GetBool("NeedTutorial");   // true; store->GetInt(...) == 1
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreOptions.h"

namespace platform {

class SecureStore {
public:
    // Over `store` with the secret from `options`, else from the key file beside the store.
    static std::unique_ptr<SecureStore> Open(KeyValueStore& store, const StoreOptions& options);
    SecureStore(KeyValueStore& store, std::string secret);  // the secret as raw bytes
    ~SecureStore();
    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

    // Verified writes: value in clear plus its check entry.
    void SetInt(const std::string& key, int32_t value);
    void SetBool(const std::string& key, bool value);  // stored as the integer 1 or 0
    void SetString(const std::string& key, const std::string& value);
    void SetIntArray(const std::string& key, const std::vector<int32_t>& value);

    // Typed reads of what is stored, whoever wrote it; the default when absent or of another kind.
    int32_t GetInt(const std::string& key, int32_t def = 0) const;
    bool GetBool(const std::string& key, bool def = false) const;  // true only for exactly 1
    std::string GetString(const std::string& key, const std::string& def = "") const;
    std::vector<int32_t> GetIntArray(const std::string& key, const std::vector<int32_t>& def = {}) const;
    bool HasKey(const std::string& key) const;  // presence test, any writer

    bool Verify(const std::string& key) const;  // the entry matches its check (false when either is missing)

    // The key list hand-over: the keys the game treats as protected. It never
    // changes what a read returns; tools use it to list tampered entries.
    void SetKeyList(std::vector<std::string> keys);
    const std::vector<std::string>& KeyList() const;
    bool IsListed(const std::string& key) const;
    std::vector<std::string> TamperedKeys() const;  // listed keys present in the store that fail Verify, sorted
    std::vector<std::string> FailingKeys()
        const;  // those, and every key with a check entry that fails (console "store verify")

    KeyValueStore& Store() const;  // the engine store underneath

    // Reads the hex key file at `path`, or creates it (32 random bytes, mode 0600)
    // when absent; false when neither works. A malformed file is moved aside and replaced.
    static bool LoadOrCreateKeyFile(const std::string& path, std::string& secret, bool mayCreate = true);

    static SecureStore* Current();  // the process-wide layer (null before start-up)
    static void SetCurrent(SecureStore* store);

private:
    std::string Check(const std::string& key, char kind, const std::string& value) const;

    KeyValueStore& store_;
    std::string secret_;
    std::vector<std::string> keyList_;
    std::unordered_set<std::string> listed_;
};

}  // namespace platform
