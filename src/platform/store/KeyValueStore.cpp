/*
 * Keeps typed entries and their check strings in memory and mirrors them to an SQLite file. Open
 * loads the whole file into two maps, so getters never touch the disk; setters change the maps and
 * note the key in a dirty set, and Commit writes just those keys in one transaction. A damaged or
 * unknown file is moved aside and replaced, one that cannot be written is loaded read-only, and
 * failing that the store runs in memory. A null database handle marks the modes without saving,
 * and Commit then simply drops the pending keys.
 */
#include "platform/store/KeyValueStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "platform/core/Log.h"
#include "platform/store/StoreFiles.h"

namespace platform {
namespace {

// Bump when the tables change shape; a file with a version we do not know is
// moved aside rather than guessed at.
constexpr int kSchemaVersion = 1;

// The tables and the version number land in one transaction, so a failure part way leaves no
// half-made store. The version here must equal kSchemaVersion. The value column has no declared
// type, so SQLite keeps each value in the type it was bound with, which Load relies on when it
// checks column types.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE checks(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version=1;"
    "COMMIT;";

// One entry's value; the alternative's index + 1 is its EntryKind.
using Value = std::variant<int32_t, float, std::string, std::vector<int32_t>>;

// An int32_t has index 0 and so kind 1, an array index 3 and kind 4. These numbers are stored in
// the file, so reordering the variant would change the meaning of saved rows.
EntryKind KindOfValue(const Value& v) { return static_cast<EntryKind>(v.index() + 1); }

bool SameValue(const Value& a, const Value& b) {
    // A change of type counts as a change even when the numbers agree, as with int 1 and float
    // 1.0, because the stored kind differs.
    if (a.index() != b.index()) return false;
    // Floats compare by bits so NaN and -0 are written like any other change.
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// Integer arrays are a blob of little-endian 32-bit words.
std::string EncodeArray(const std::vector<int32_t>& values) {
    std::string blob;
    blob.reserve(values.size() * 4);
    for (int32_t v : values) {
        // Shifting an unsigned copy gives the same bytes on every machine: 258 becomes 02 01 00 00
        // and -1 becomes ff ff ff ff.
        const uint32_t u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) blob.push_back(static_cast<char>((u >> shift) & 0xff));
    }
    return blob;
}

std::vector<int32_t> DecodeArray(const unsigned char* data, size_t size) {
    // Up to three trailing bytes would be dropped by this division, so Load rejects sizes that are
    // not a multiple of four before calling.
    std::vector<int32_t> values(size / 4);
    for (size_t i = 0; i < values.size(); ++i) {
        uint32_t u = 0;
        for (int b = 0; b < 4; ++b) u |= uint32_t(data[i * 4 + b]) << (8 * b);
        values[i] = static_cast<int32_t>(u);
    }
    return values;
}

std::string ColumnText(sqlite3_stmt* st, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    // The length is asked for after the text, so it counts the bytes of the UTF-8 form, and zero
    // bytes inside the text survive. NULL reads as an empty string.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
}

// A prepared statement that finalizes itself.
struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement() = default;
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { Reset(); }
    void Reset() {
        if (st) sqlite3_finalize(st);
        st = nullptr;
    }
    int Prepare(sqlite3* db, const char* sql) {
        // An earlier statement is finalized first, so one object can serve several queries in
        // turn. If preparing fails, st stays null.
        Reset();
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    }
};

// Tells Open what to do next: Corrupt moves the file aside, Unavailable leaves it in place and
// leads to a read-only attempt, and ReadOnly means the contents are loaded but cannot be saved.
enum class OpenResult { Ok, ReadOnly, Corrupt, Unavailable };

// Errors that say the file itself is damaged; anything else (locked, no
// permission, disk trouble) leaves the file alone.
OpenResult Classify(int rc) {
    // Extended codes carry detail in the higher bits; the low byte is the primary code. For
    // example 779 & 0xff is 11, which is SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Corrupt : OpenResult::Unavailable;
}

// Not owned. The store's destructor clears it if it still points to that store.
KeyValueStore* gCurrent = nullptr;

}  // namespace

struct KeyValueStore::Impl {
    std::string path;
    sqlite3* db = nullptr;
    // They belong to db, so they are finalized before it closes and prepared again for each new
    // connection.
    Statement begin, commit, rollback, putEntry, dropEntry, putCheck, dropCheck;
    std::unordered_map<std::string, Value> entries;
    std::unordered_map<std::string, std::string> checks;
    // Only keys are kept: WriteDirty looks up the present value when it runs, and a key that is no
    // longer in its map means a delete.
    std::unordered_set<std::string> dirtyEntries, dirtyChecks;
    // Remembers that the last commit failed, so the error and the later recovery are each logged
    // once.
    bool commitFailing = false;

    ~Impl() { Close(); }

    void Close() {
        // Finalizing comes first because sqlite3_close_v2 keeps the connection alive while
        // statements remain. The maps are left alone, which lets Open close a read-only file and
        // still serve its contents.
        for (Statement* s : {&begin, &commit, &rollback, &putEntry, &dropEntry, &putCheck, &dropCheck}) s->Reset();
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    // Back to an empty store with no file.
    void Forget() {
        // Needed between two attempts to open: a failed TryOpen can leave a connection and partly
        // loaded entries behind. The path stays for later messages.
        Close();
        entries.clear();
        checks.clear();
        dirtyEntries.clear();
        dirtyChecks.clear();
    }

    void Put(const std::string& key, Value value) {
        auto it = entries.find(key);
        if (it != entries.end()) {
            // Setting the value a key already has marks nothing, so repeated sets cost no write.
            if (SameValue(it->second, value)) return;  // nothing to write
            it->second = std::move(value);
        } else {
            entries.emplace(key, std::move(value));
        }
        dirtyEntries.insert(key);
    }

    // Returns null for an absent key. The pointer holds until the key is erased or the maps are
    // cleared; other insertions do not move it.
    const Value* Find(const std::string& key) const {
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : &it->second;
    }

    // Set by Open only after the load succeeded; by then db is closed, so this is what tells such
    // a store from a plain in-memory one.
    bool readOnly = false;  // loaded from a file this run cannot write

    OpenResult TryOpen(const std::string& file, int busyTimeoutMs, std::string& reason,
                       int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    OpenResult TryOpenReadOnly(const std::string& file, int busyTimeoutMs, std::string& reason);
    OpenResult Load(std::string& reason);
    bool PrepareStatements(std::string& reason);  // the write statements; false when the tables do not fit
    bool WriteDirty(std::string& reason);
};

// Works in a fixed order: open, check integrity, identify the file, set the journal mode, create
// tables if the file is new, then load. On failure db may stay open, so the caller must call
// Forget before trying again.
OpenResult KeyValueStore::Impl::TryOpen(const std::string& file, int busyTimeoutMs, std::string& reason, int flags) {
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    auto fail = [&](int code, OpenResult result) {
        // SQLite usually supplies a handle even when opening fails, and its message is more exact
        // than the general text for the code.
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        return result;
    };
    // Opening barely reads the file, so a failure here says nothing about damage; that shows up in
    // the queries below.
    if (rc != SQLITE_OK) return fail(rc, OpenResult::Unavailable);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);

    // A damaged page shows here before any of it is trusted.
    {
        Statement check;
        // The first row is "ok" for a sound file and otherwise describes the first problem found.
        rc = check.Prepare(db, "PRAGMA quick_check");
        if (rc != SQLITE_OK) return fail(rc, Classify(rc));
        rc = sqlite3_step(check.st);
        if (rc != SQLITE_ROW) return fail(rc, Classify(rc));
        const std::string verdict = ColumnText(check.st, 0);
        if (verdict != "ok") {
            reason = "integrity check failed: " + verdict;
            return OpenResult::Corrupt;
        }
    }
    // SQLite falls back to read-only access on a write-protected file even when asked for read and
    // write, so the flags alone do not tell.
    const bool readOnly = sqlite3_db_readonly(db, "main") == 1;

    int version = 0;
    int tables = 0;
    {
        Statement st;
        rc = st.Prepare(db, "PRAGMA user_version");
        // When the step fails, rc still holds the result of preparing, so the error is taken from
        // the connection.
        if (rc != SQLITE_OK || sqlite3_step(st.st) != SQLITE_ROW) return fail(rc, Classify(sqlite3_errcode(db)));
        version = sqlite3_column_int(st.st, 0);
        rc = st.Prepare(db, "SELECT count(*) FROM sqlite_master");
        if (rc != SQLITE_OK || sqlite3_step(st.st) != SQLITE_ROW) return fail(rc, Classify(sqlite3_errcode(db)));
        tables = sqlite3_column_int(st.st, 0);
    }
    // A new or empty file has version 0 and no tables and is accepted. Version 0 with tables
    // belongs to another program.
    if (version == 0 && tables > 0) {
        reason = "a database of something else (tables but no store version)";
        return OpenResult::Corrupt;
    }
    if (version != 0 && version != kSchemaVersion) {
        reason = "store version " + std::to_string(version) + " is not one this build understands";
        return OpenResult::Corrupt;
    }
    // Nothing is written to a file until it is known to be ours: a file that
    // gets moved aside keeps its bytes exactly.
    if (version == kSchemaVersion && !PrepareStatements(reason)) return OpenResult::Corrupt;
    // Both settings can write to the file or its folder, so they are skipped for a read-only one.
    if (!readOnly) {
        // WAL keeps every committed frame safe when the process dies; NORMAL
        // sync skips the fsync per commit (power loss is not what we guard).
        Statement wal;
        if (wal.Prepare(db, "PRAGMA journal_mode=WAL") == SQLITE_OK && sqlite3_step(wal.st) == SQLITE_ROW &&
            ColumnText(wal.st, 0) != "wal")
            Log::Warning("store: " + file + " cannot use write-ahead logging; commits are slower");
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    if (version == 0) {
        if (readOnly) return OpenResult::ReadOnly;  // an empty read-only file: nothing to load
        char* message = nullptr;
        rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            reason = message ? message : sqlite3_errstr(rc);
            sqlite3_free(message);
            // If the script stopped after its BEGIN, the transaction is still open and has to be
            // ended here.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return Classify(rc);
        }
    }

    // A new file's statements can be prepared only now that its tables exist. Failing on tables
    // just created is no sign of damage, so the file is not moved aside.
    if (version == 0 && !PrepareStatements(reason)) return OpenResult::Unavailable;
    const OpenResult loaded = Load(reason);
    if (loaded != OpenResult::Ok) return loaded;
    return readOnly ? OpenResult::ReadOnly : OpenResult::Ok;
}

// A file we may read but not write (or in a folder we may not write, where
// SQLite cannot make its side files): opened read-only, and when even that
// needs a side file, as immutable, so the saved progress still shows.
OpenResult KeyValueStore::Impl::TryOpenReadOnly(const std::string& file, int busyTimeoutMs, std::string& reason) {
    // The read-only options can only be given in a URI, where %, ? and # have a meaning of their
    // own. They are escaped as two hex digits: "a?b" becomes "a%3Fb".
    std::string uri = "file:";
    for (const char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    OpenResult result = TryOpen(uri + "?mode=ro", busyTimeoutMs, reason, flags);
    // With immutable, SQLite skips locking and looking for changes, so it is tried only where this
    // process could not create side files anyway.
    if (result == OpenResult::Unavailable && !StoreFiles::FolderWritable(file)) {
        Forget();
        result = TryOpen(uri + "?immutable=1", busyTimeoutMs, reason, flags);
    }
    // Open accepts only ReadOnly from this function.
    if (result == OpenResult::Ok) result = OpenResult::ReadOnly;
    return result;
}

// Preparing compiles each statement against the real tables, so a missing table or column is found
// without writing a byte. BEGIN IMMEDIATE takes the write lock at once, so a locked file fails
// before any row is touched.
bool KeyValueStore::Impl::PrepareStatements(std::string& reason) {
    const std::pair<Statement*, const char*> statements[] = {
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&putEntry, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)"},
        {&dropEntry, "DELETE FROM entries WHERE key = ?1"},
        {&putCheck, "INSERT OR REPLACE INTO checks(key, value) VALUES(?1, ?2)"},
        {&dropCheck, "DELETE FROM checks WHERE key = ?1"},
    };
    for (const auto& [statement, sql] : statements) {
        if (statement->Prepare(db, sql) != SQLITE_OK) {
            reason = std::string("unusable tables: ") + sqlite3_errmsg(db);
            return false;
        }
    }
    // Reading back needs the same columns; checking here keeps Load's errors to damage.
    Statement probe;
    // Each Prepare finalizes the query before it; neither is ever stepped.
    for (const char* sql : {"SELECT key, kind, value FROM entries", "SELECT key, value FROM checks"}) {
        if (probe.Prepare(db, sql) != SQLITE_OK) {
            reason = std::string("unusable tables: ") + sqlite3_errmsg(db);
            return false;
        }
    }
    return true;
}

// Fills both maps without marking keys dirty. A row of the wrong shape is counted and skipped,
// while an SQLite error ends the load.
OpenResult KeyValueStore::Impl::Load(std::string& reason) {
    Statement st;
    int rc = st.Prepare(db, "SELECT key, kind, value FROM entries");
    if (rc != SQLITE_OK) {
        reason = std::string("unusable tables: ") + sqlite3_errmsg(db);
        return OpenResult::Corrupt;
    }
    int skipped = 0;
    while ((rc = sqlite3_step(st.st)) == SQLITE_ROW) {
        // In this table keys are written as text, so any other type is not a row of ours.
        if (sqlite3_column_type(st.st, 0) != SQLITE_TEXT) {
            ++skipped;
            continue;
        }
        std::string key = ColumnText(st.st, 0);
        const int type = sqlite3_column_type(st.st, 2);
        switch (static_cast<EntryKind>(sqlite3_column_int64(st.st, 1))) {
            case EntryKind::Int: {
                // Read as 64 bits so that a number outside the int32_t range, such as 3000000000,
                // is skipped instead of wrapping to a wrong value.
                const int64_t v = sqlite3_column_int64(st.st, 2);
                if (type != SQLITE_INTEGER || v < std::numeric_limits<int32_t>::min() ||
                    v > std::numeric_limits<int32_t>::max()) {
                    ++skipped;
                    // Continues the row loop, not the switch.
                    continue;
                }
                entries.emplace(std::move(key), static_cast<int32_t>(v));
                break;
            }
            case EntryKind::Float:
                // SQLite keeps a NaN as NULL.
                if (type == SQLITE_NULL)
                    entries.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
                else if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
                    entries.emplace(std::move(key), static_cast<float>(sqlite3_column_double(st.st, 2)));
                else
                    ++skipped;
                break;
            case EntryKind::Text:
                if (type != SQLITE_TEXT) {
                    ++skipped;
                    continue;
                }
                entries.emplace(std::move(key), ColumnText(st.st, 2));
                break;
            case EntryKind::IntArray: {
                // NULL and a zero-length blob both give 0 bytes and a null pointer, and become an
                // empty array. A blob of 10 bytes is skipped, since 10 % 4 is 2.
                const int bytes = sqlite3_column_bytes(st.st, 2);
                const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(st.st, 2));
                if ((type != SQLITE_BLOB && type != SQLITE_NULL) || bytes % 4 != 0) {
                    ++skipped;
                    continue;
                }
                entries.emplace(std::move(key),
                                data ? DecodeArray(data, static_cast<size_t>(bytes)) : std::vector<int32_t>{});
                break;
            }
            // Catches kind numbers this code does not know.
            default: ++skipped;
        }
    }
    // The loop ends on anything but a row; only SQLITE_DONE means that all rows were read.
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        return Classify(rc);
    }

    rc = st.Prepare(db, "SELECT key, value FROM checks");
    if (rc != SQLITE_OK) {
        reason = std::string("unusable tables: ") + sqlite3_errmsg(db);
        return OpenResult::Corrupt;
    }
    while ((rc = sqlite3_step(st.st)) == SQLITE_ROW) checks.emplace(ColumnText(st.st, 0), ColumnText(st.st, 1));
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        return Classify(rc);
    }
    // Rows we cannot read stay in the file untouched until their key is written again.
    if (skipped > 0)
        Log::Warning("store: " + std::to_string(skipped) + " entries of " + path +
                     " have a kind or value this build cannot read; they are ignored");
    return OpenResult::Ok;
}

// Must run inside the transaction Commit has begun. It stops at the first error and leaves the
// dirty sets as they are, because only a successful COMMIT may clear them.
bool KeyValueStore::Impl::WriteDirty(std::string& reason) {
    auto stepped = [&](Statement& s) {
        const int rc = sqlite3_step(s.st);
        // Reset also after a failure, so the statement can be used again, and drop the bindings,
        // which point at strings that may be gone by the next use.
        sqlite3_reset(s.st);
        sqlite3_clear_bindings(s.st);
        if (rc == SQLITE_DONE) return true;
        reason = sqlite3_errmsg(db);
        return false;
    };
    auto bindKey = [](Statement& s, const std::string& key) {
        // SQLITE_STATIC makes no copy, so the key must live until the step is done; it sits in a
        // dirty set that does not change during the loops.
        sqlite3_bind_text(s.st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    };
    static const char kEmpty[1] = {0};  // a zero-length blob still needs a pointer, or it binds as NULL

    for (const std::string& key : dirtyEntries) {
        const Value* value = Find(key);
        // The entry was deleted since the last commit. Deleting a row the file never had succeeds
        // as well.
        if (!value) {
            bindKey(dropEntry, key);
            if (!stepped(dropEntry)) return false;
            continue;
        }
        bindKey(putEntry, key);
        sqlite3_bind_int(putEntry.st, 2, static_cast<int>(KindOfValue(*value)));
        // Declared outside the switch because the bound pointer must stay valid until the step
        // after it.
        std::string blob;
        switch (KindOfValue(*value)) {
            case EntryKind::Int: sqlite3_bind_int(putEntry.st, 3, std::get<int32_t>(*value)); break;
            // A float widens to double exactly, so Load gets the same number back when it narrows
            // it.
            case EntryKind::Float: sqlite3_bind_double(putEntry.st, 3, std::get<float>(*value)); break;
            case EntryKind::Text: {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_text(putEntry.st, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
                break;
            }
            case EntryKind::IntArray:
                blob = EncodeArray(std::get<std::vector<int32_t>>(*value));
                sqlite3_bind_blob(putEntry.st, 3, blob.empty() ? kEmpty : blob.data(), static_cast<int>(blob.size()),
                                  SQLITE_STATIC);
                break;
            case EntryKind::None: break;
        }
        if (!stepped(putEntry)) return false;
    }
    for (const std::string& key : dirtyChecks) {
        auto it = checks.find(key);
        // The key is the first parameter in both statements, so one bind serves either.
        Statement& s = it == checks.end() ? dropCheck : putCheck;
        bindKey(s, key);
        if (it != checks.end())
            sqlite3_bind_text(s.st, 2, it->second.data(), static_cast<int>(it->second.size()), SQLITE_STATIC);
        if (!stepped(s)) return false;
    }
    return true;
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

KeyValueStore::~KeyValueStore() {
    // The last changes are saved while impl_ still holds the connection; destroying it afterwards
    // closes the file.
    Commit();
    if (gCurrent == this) gCurrent = nullptr;
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path, const StoreOptions& options) {
    auto impl = std::make_unique<Impl>();
    // With no database handle the store works as usual, but Commit has nothing to write.
    if (path.empty() || options.inMemory) return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));

    impl->path = path;
    std::string reason;
    OpenResult result = impl->TryOpen(path, options.busyTimeoutMs, reason);
    if (result == OpenResult::Corrupt) {
        // Closes the connection before the file is moved, and drops any entries loaded before the
        // damage was met.
        impl->Forget();
        const std::string moved = StoreFiles::MoveAside(path);
        if (moved.empty()) {
            Log::Error("store: " + path + " is unusable (" + reason +
                       ") and could not be moved aside; running in memory, this run's progress will not be saved");
            return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
        }
        Log::Error("store: " + path + " is unusable (" + reason + "); moved it to " + moved +
                   " and started a fresh store");
        result = impl->TryOpen(path, options.busyTimeoutMs, reason);
        if (result == OpenResult::Corrupt) result = OpenResult::Unavailable;  // never a second move
    }
    // Without a file there is nothing to read, so the read-only attempt would be pointless.
    if (result == OpenResult::Unavailable && StoreFiles::Exists(path)) {
        impl->Forget();
        // Kept apart so the log gives the reason the normal open failed.
        std::string readOnlyReason;
        result = impl->TryOpenReadOnly(path, options.busyTimeoutMs, readOnlyReason);
        if (result != OpenResult::ReadOnly) result = OpenResult::Unavailable;  // the first reason stands
    }
    if (result == OpenResult::Unavailable) {
        impl->Forget();
        Log::Error("store: cannot open " + path + " (" + reason +
                   "); running in memory, this run's progress will not be saved");
    } else if (result == OpenResult::ReadOnly) {
        // Closing keeps the loaded entries but clears db, so Commit treats this store like one in
        // memory.
        impl->Close();
        impl->readOnly = true;
        Log::Error("store: " + path + " is read-only; its progress is loaded but this run's changes will not be saved");
    }
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
}

// With XDG_DATA_HOME=/data the result is /data/emberline/store.db; with only HOME=/home/u it is
// /home/u/.local/share/emberline/store.db. The folder is created as a side effect, and a failure
// there is only logged.
std::string KeyValueStore::DefaultPath() {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {  // a relative XDG_DATA_HOME is to be ignored
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // An unset and an empty HOME are treated alike: the user database is asked next, and the
        // current folder is the last resort.
        std::string homeDir = home && *home ? home : "";
        if (homeDir.empty())
            if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
        base = (homeDir.empty() ? std::string(".") : homeDir) + "/.local/share";
    }
    const std::string dir = base + "/emberline";
    if (!StoreFiles::CreateDirectories(dir)) Log::Warning("store: cannot create the folder " + dir);
    return dir + "/store.db";
}

bool KeyValueStore::HasKey(const std::string& key) const { return impl_->Find(key) != nullptr; }

EntryKind KeyValueStore::KindOf(const std::string& key) const {
    const Value* v = impl_->Find(key);
    return v ? KindOfValue(*v) : EntryKind::None;
}

// The typed getters do not convert: a key that holds float 3.0 gives def here, the same as an
// absent key.
int32_t KeyValueStore::GetInt(const std::string& key, int32_t def) const {
    const Value* v = impl_->Find(key);
    const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : def;
}

float KeyValueStore::GetFloat(const std::string& key, float def) const {
    const Value* v = impl_->Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
    const Value* v = impl_->Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : def;
}

std::vector<int32_t> KeyValueStore::GetIntArray(const std::string& key, const std::vector<int32_t>& def) const {
    const Value* v = impl_->Find(key);
    const auto* a = v ? std::get_if<std::vector<int32_t>>(v) : nullptr;
    return a ? *a : def;
}

// The parameter type picks the variant's alternative, so setting a key with another type replaces
// both its value and its kind.
void KeyValueStore::SetInt(const std::string& key, int32_t value) { impl_->Put(key, value); }
void KeyValueStore::SetFloat(const std::string& key, float value) { impl_->Put(key, value); }
void KeyValueStore::SetString(const std::string& key, const std::string& value) { impl_->Put(key, value); }
void KeyValueStore::SetIntArray(const std::string& key, const std::vector<int32_t>& value) { impl_->Put(key, value); }

// The check goes with its entry. Only what existed is marked dirty, so deleting an unknown key
// writes nothing.
void KeyValueStore::DeleteKey(const std::string& key) {
    if (impl_->entries.erase(key) > 0) impl_->dirtyEntries.insert(key);
    if (impl_->checks.erase(key) > 0) impl_->dirtyChecks.insert(key);
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(impl_->entries.size());
    for (const auto& [key, value] : impl_->entries) keys.push_back(key);
    // The map has no fixed order; sorting makes the list, and DumpJson with it, the same on each
    // run.
    std::sort(keys.begin(), keys.end());
    return keys;
}

Json KeyValueStore::DumpJson() const {
    Json dump = Json::object();
    for (const std::string& key : Keys()) {
        // Find cannot return null here, as the keys come from the same map.
        std::visit([&](const auto& v) { dump[key] = v; }, *impl_->Find(key));
    }
    return dump;
}

// Skips unchanged values as Put does. The check is stored whether or not an entry exists under the
// key.
void KeyValueStore::SetCheck(const std::string& key, const std::string& check) {
    auto it = impl_->checks.find(key);
    if (it != impl_->checks.end()) {
        if (it->second == check) return;
        it->second = check;
    } else {
        impl_->checks.emplace(key, check);
    }
    impl_->dirtyChecks.insert(key);
}

// Null means no check is stored, which differs from an empty one. The pointer holds until the
// check is erased.
const std::string* KeyValueStore::FindCheck(const std::string& key) const {
    auto it = impl_->checks.find(key);
    return it == impl_->checks.end() ? nullptr : &it->second;
}

// Returns false only when a write failed. Either all pending keys reach the file or none do.
bool KeyValueStore::Commit() {
    Impl& s = *impl_;
    if (s.dirtyEntries.empty() && s.dirtyChecks.empty()) return true;
    if (!s.db) {  // in memory: nothing to land
        // Cleared so that the sets do not grow for the whole run.
        s.dirtyEntries.clear();
        s.dirtyChecks.clear();
        return true;
    }
    std::string reason;
    bool ok = false;
    int rc = sqlite3_step(s.begin.st);
    // A statement must be reset before it can be stepped again at the next commit.
    sqlite3_reset(s.begin.st);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(s.db);
    } else if (s.WriteDirty(reason)) {
        rc = sqlite3_step(s.commit.st);
        sqlite3_reset(s.commit.st);
        ok = rc == SQLITE_DONE;
        if (!ok) reason = sqlite3_errmsg(s.db);
    }
    if (!ok) {
        // Some errors, such as a full disk, make SQLite roll back by itself. Autocommit is then on
        // again, and another ROLLBACK would only fail.
        if (!sqlite3_get_autocommit(s.db)) {
            sqlite3_step(s.rollback.st);
            sqlite3_reset(s.rollback.st);
        }
        // The changes stay pending and go with the next frame's commit; say so
        // once, not every frame.
        if (!s.commitFailing) Log::Error("store: cannot save to " + s.path + " (" + reason + "); will keep trying");
        s.commitFailing = true;
        return false;
    }
    if (s.commitFailing) Log::Info("store: saving to " + s.path + " works again");
    s.commitFailing = false;
    // Cleared only now that COMMIT succeeded, so a failed attempt loses no key.
    s.dirtyEntries.clear();
    s.dirtyChecks.clear();
    return true;
}

// Counts keys, not calls: setting one key ten times counts once, while deleting an entry that has
// a check counts twice.
size_t KeyValueStore::PendingWrites() const { return impl_->dirtyEntries.size() + impl_->dirtyChecks.size(); }
// False for a read-only store too, because its connection is closed after loading.
bool KeyValueStore::IsPersistent() const { return impl_->db != nullptr; }
bool KeyValueStore::IsReadOnly() const { return impl_->readOnly; }
const std::string& KeyValueStore::Path() const { return impl_->path; }

KeyValueStore* KeyValueStore::Current() { return gCurrent; }
// Does not take ownership; the caller keeps the store alive.
void KeyValueStore::SetCurrent(KeyValueStore* store) { gCurrent = store; }

}  // namespace platform
