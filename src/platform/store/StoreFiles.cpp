/*
 * Renames a broken store file to a time-stamped name and answers the small path questions around
 * that. MoveAside builds the name from UtcStamp and lets RenameNoReplace find out whether it is
 * free: EEXIST leads to the next suffix, another error ends the attempt. The companions are
 * touched only after the main file has moved.
 */
#include "platform/store/StoreFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

namespace platform {
namespace {

// Rename that refuses to replace an existing target. Returns 0, or the errno.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two errors say the flag is unsupported here, so the check-then-rename below gets its
    // turn; other errors, EEXIST among them, are final.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // Filesystems without the flag: check first (single-player, nobody races us).
    if (StoreFiles::Exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::string StoreFiles::UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &utc);
    return buf;
}

bool StoreFiles::Exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling link still counts as a taken name.
    return ::lstat(path.c_str(), &st) == 0;
}

bool StoreFiles::FolderWritable(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // "saves/a.db" gives "saves", "/a.db" gives "/" and a bare "a.db" gives ".".
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return ::access(dir.c_str(), W_OK) == 0;
}

bool StoreFiles::CreateDirectories(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // create_directories returns false for a folder that was already there, so the disk is asked
    // instead.
    return std::filesystem::is_directory(dir, ec);
}

std::string StoreFiles::MoveAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        const int err = RenameNoReplace(path, target);
        if (err == EEXIST) continue;
        if (err != 0) return "";
        for (const char* companion : {"-wal", "-shm"}) {
            const std::string from = path + companion;
            if (Exists(from)) RenameNoReplace(from, target + companion);
        }
        return target;
    }
    return "";
}

}  // namespace platform
