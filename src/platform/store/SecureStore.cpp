/*
 * Pairs stored values with an HMAC check and recomputes it on demand. Open settles the secret
 * first: the configured one, else the key file, else random bytes for this run. Each typed write
 * then stores the value and a check over a message built by Check; Verify rebuilds that message
 * from what the store holds now, so writer and verifier must format values identically. The two
 * listing methods run Verify over the key list and the store's keys. The store is held by
 * reference and must outlive this object.
 */
#include "platform/store/SecureStore.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/store/StoreFiles.h"

namespace platform {
namespace {

constexpr size_t kSecretBytes = 32;
// Not owned; the destructor resets it when the current object goes away.
SecureStore* gCurrent = nullptr;

// Kind letters inside the checked message; a bool is an integer on disk.
constexpr char kIntKind = 'i';
// Differs from the integer letter, so text "5" and integer 5 under one key get different checks.
// Changing a letter makes the stored checks of that kind fail.
constexpr char kTextKind = 't';
constexpr char kArrayKind = 'a';

std::string ToHex(const unsigned char* data, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string hex(size * 2, '0');
    for (size_t i = 0; i < size; ++i) {
        // High four bits first: byte 175 gives 10 and 15, so "af".
        hex[2 * i] = digits[data[i] >> 4];
        hex[2 * i + 1] = digits[data[i] & 15];
    }
    return hex;
}

// Takes digits of either case, two per byte: "4F" is 4 * 16 + 15 = 79. On false, bytes may hold a
// partly decoded result.
bool FromHex(const std::string& hex, std::string& bytes) {
    auto nibble = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (hex.size() % 2 != 0) return false;
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    return true;
}

// {1, -2, 30} becomes "1,-2,30" and an empty array becomes "". This text goes into the check, so a
// new format would fail the array checks already stored.
std::string ArrayText(const std::vector<int32_t>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

// Returns raw bytes, or an empty string when the generator fails, which callers can tell apart by
// its size.
std::string RandomSecret() {
    unsigned char bytes[kSecretBytes];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return "";
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Negative, so it cannot be mistaken for 0 or an errno in the same return value.
constexpr int kNotOurs = -1;  // a link, a device, a fifo, or a file of another user

// 0: read; ENOENT: no file; EINVAL: malformed; kNotOurs; else the errno.
// The file is opened without following a link and checked before its mode is
// touched, so no other file ever gets its permissions changed.
int ReadKeyFile(const std::string& path, std::string& secret) {
    // O_NOFOLLOW turns a link into ELOOP, O_NONBLOCK keeps a fifo without a writer from hanging
    // the open, and O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ELOOP ? kNotOurs : errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int rc = errno;
        ::close(fd);
        return rc;
    }
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return kNotOurs;
    }
    if ((st.st_mode & 077) != 0) {
        // Someone loosened it; the secret is only ours to read.
        if (::fchmod(fd, 0600) == 0) Log::Warning("store: key file " + path + " was readable by others; now 0600");
    }
    char buf[256];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    if (n < 0) return EIO;
    std::string text(buf, static_cast<size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    std::string bytes;
    // The key must be 64 hex digits once the line ending is trimmed. Decoding goes to a local
    // string, so the caller's secret changes only on full success.
    if (text.size() != kSecretBytes * 2 || !FromHex(text, bytes)) return EINVAL;
    secret = std::move(bytes);
    return 0;
}

// 0: written; EEXIST: someone else made it first; else the errno.
int WriteKeyFile(const std::string& path, const std::string& secret) {
    // O_EXCL makes this fail with EEXIST if a file appeared since the read, so an existing key is
    // never overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return errno;
    const std::string text = ToHex(reinterpret_cast<const unsigned char*>(secret.data()), secret.size()) + "\n";
    ::fchmod(fd, 0600);  // whatever the umask did
    // A short write or a failed fsync counts as failure, so 0 means the whole key was handed to
    // the disk.
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    return ok ? 0 : EIO;
}

}  // namespace

// Tries to read, then to create. On false, secret keeps what the caller passed in.
bool SecureStore::LoadOrCreateKeyFile(const std::string& path, std::string& secret, bool mayCreate) {
    int rc = ReadKeyFile(path, secret);
    if (rc == 0) return true;
    if (rc == EINVAL || rc == kNotOurs) {
        const std::string what = rc == EINVAL ? "is malformed" : "is not a regular file of this user";
        if (!mayCreate) {
            Log::Error("store: key file " + path + " " + what);
            return false;
        }
        // Keep the old file (a link is moved, not its target): only check
        // entries depend on it, never progress.
        const std::string moved = StoreFiles::MoveAside(path);
        if (moved.empty()) {
            Log::Error("store: key file " + path + " " + what + " and cannot be moved aside");
            return false;
        }
        Log::Error("store: key file " + path + " " + what + "; moved it to " + moved + " and made a new one");
        // The path is free now, so carry on as if no key file had existed.
        rc = ENOENT;
    }
    // A missing file that may not be created is an ordinary outcome and is not logged; other
    // errors are.
    if (rc != ENOENT || !mayCreate) {
        if (rc != ENOENT) Log::Error("store: cannot read key file " + path + " (" + std::strerror(rc) + ")");
        return false;
    }
    std::string fresh = RandomSecret();
    if (fresh.empty()) {
        Log::Error("store: no random source for a new key file");
        return false;
    }
    rc = WriteKeyFile(path, fresh);
    // Another process made the file between our read and write. Taking its secret lets both
    // compute the same checks.
    if (rc == EEXIST) return ReadKeyFile(path, secret) == 0;
    if (rc != 0) {
        ::unlink(path.c_str());  // a half-written key of ours is worth nothing
        Log::Error("store: cannot create key file " + path + " (" + std::strerror(rc) + ")");
        return false;
    }
    secret = std::move(fresh);
    return true;
}

std::unique_ptr<SecureStore> SecureStore::Open(KeyValueStore& store, const StoreOptions& options) {
    std::string secret = options.hmacKey;
    // A configured key skips the file entirely. An empty path means a store opened in memory,
    // which has no place for a key file.
    if (secret.empty() && !store.Path().empty()) {
        // A store running in memory may still read an existing key, never make one.
        if (!LoadOrCreateKeyFile(store.Path() + ".key", secret, store.IsPersistent())) secret.clear();
    }
    if (secret.empty()) {
        secret = RandomSecret();
        if (!store.Path().empty())
            Log::Warning("store: check entries of this run use a temporary key and will not verify later");
    }
    return std::make_unique<SecureStore>(store, std::move(secret));
}

SecureStore::SecureStore(KeyValueStore& store, std::string secret) : store_(store), secret_(std::move(secret)) {}

// OPENSSL_cleanse is used because an ordinary overwrite just before the memory is freed may be
// optimised away.
SecureStore::~SecureStore() {
    OPENSSL_cleanse(secret_.data(), secret_.size());
    if (gCurrent == this) gCurrent = nullptr;
}

// Integer 500 under "Gold" is checked as "4:Goldi500". The result is 64 lower-case hex digits, or
// empty if HMAC fails.
std::string SecureStore::Check(const std::string& key, char kind, const std::string& value) const {
    // The key's length goes first so no key/value split can pass for another.
    std::string message = std::to_string(key.size());
    message += ':';
    message += key;
    message += kind;
    message += value;
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macSize = 0;
    if (!HMAC(EVP_sha256(), secret_.data(), static_cast<int>(secret_.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &macSize))
        return "";
    return ToHex(mac, macSize);
}

void SecureStore::SetInt(const std::string& key, int32_t value) {
    store_.SetInt(key, value);
    store_.SetCheck(key, Check(key, kIntKind, std::to_string(value)));
}

// Shares the integer path, so its check carries the integer kind and Verify needs no case for
// bools.
void SecureStore::SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

void SecureStore::SetString(const std::string& key, const std::string& value) {
    store_.SetString(key, value);
    store_.SetCheck(key, Check(key, kTextKind, value));
}

void SecureStore::SetIntArray(const std::string& key, const std::vector<int32_t>& value) {
    store_.SetIntArray(key, value);
    store_.SetCheck(key, Check(key, kArrayKind, ArrayText(value)));
}

int32_t SecureStore::GetInt(const std::string& key, int32_t def) const { return store_.GetInt(key, def); }

bool SecureStore::GetBool(const std::string& key, bool def) const {
    // The kind is tested first so that an absent or non-integer entry gives def, while a stored 2
    // gives false whatever def is.
    if (store_.KindOf(key) != EntryKind::Int) return def;
    return store_.GetInt(key) == 1;
}

std::string SecureStore::GetString(const std::string& key, const std::string& def) const {
    return store_.GetString(key, def);
}

std::vector<int32_t> SecureStore::GetIntArray(const std::string& key, const std::vector<int32_t>& def) const {
    return store_.GetIntArray(key, def);
}

bool SecureStore::HasKey(const std::string& key) const { return store_.HasKey(key); }

// Recomputes the check from the current value and kind, so a plain write that changes the value
// without renewing the check makes this false.
bool SecureStore::Verify(const std::string& key) const {
    const std::string* stored = store_.FindCheck(key);
    if (!stored) return false;
    std::string expected;
    switch (store_.KindOf(key)) {
        case EntryKind::Int: expected = Check(key, kIntKind, std::to_string(store_.GetInt(key))); break;
        case EntryKind::Text: expected = Check(key, kTextKind, store_.GetString(key)); break;
        case EntryKind::IntArray: expected = Check(key, kArrayKind, ArrayText(store_.GetIntArray(key))); break;
        default: return false;  // floats are never verified writes
    }
    // An empty expected value means HMAC failed and never matches. The sizes must agree before
    // CRYPTO_memcmp, which reads that many bytes from both sides in constant time.
    return !expected.empty() && expected.size() == stored->size() &&
           CRYPTO_memcmp(expected.data(), stored->data(), expected.size()) == 0;
}

void SecureStore::SetKeyList(std::vector<std::string> keys) {
    keyList_ = std::move(keys);
    // Built from keyList_ because keys has been moved from. The vector keeps the given order and
    // repeats; the set serves IsListed.
    listed_ = std::unordered_set<std::string>(keyList_.begin(), keyList_.end());
}

const std::vector<std::string>& SecureStore::KeyList() const { return keyList_; }
bool SecureStore::IsListed(const std::string& key) const { return listed_.count(key) > 0; }

// A listed key that is absent is not reported, but one present without a check entry is, as is a
// listed float.
std::vector<std::string> SecureStore::TamperedKeys() const {
    std::vector<std::string> tampered;
    for (const std::string& key : keyList_)
        if (store_.HasKey(key) && !Verify(key)) tampered.push_back(key);
    std::sort(tampered.begin(), tampered.end());
    tampered.erase(std::unique(tampered.begin(), tampered.end()), tampered.end());  // a key listed twice
    return tampered;
}

// Adds unlisted keys whose check fails; an unlisted key without a check is left out. A listed key
// can be found by both passes, hence the second removal of repeats.
std::vector<std::string> SecureStore::FailingKeys() const {
    std::vector<std::string> failing = TamperedKeys();
    for (const std::string& key : store_.Keys())
        if (store_.FindCheck(key) && !Verify(key)) failing.push_back(key);
    std::sort(failing.begin(), failing.end());
    failing.erase(std::unique(failing.begin(), failing.end()), failing.end());
    return failing;
}

KeyValueStore& SecureStore::Store() const { return store_; }

SecureStore* SecureStore::Current() { return gCurrent; }
void SecureStore::SetCurrent(SecureStore* store) { gCurrent = store; }

}  // namespace platform
