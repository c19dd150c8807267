#pragma once
// File chores of the store: moving a broken file aside so nothing saved is
// ever destroyed, and the places the store lives in.
#include <string>

namespace platform {

class StoreFiles {
public:
    // Renames `path` to "<path>.corrupt-<UTC yyyymmddThhmmss>" (with "-2", "-3" … when
    // that name is taken; an existing file is never overwritten). Its "-wal" and
    // "-shm" companions follow it so the pair stays readable. Returns the new
    // name, or "" when the file could not be moved (it is then left untouched).
    static std::string MoveAside(const std::string& path);
    static std::string UtcStamp();  // "yyyymmddThhmmss" of the host's clock
    static bool Exists(const std::string& path);
    static bool FolderWritable(const std::string& path);    // may this process create files beside `path`?
    static bool CreateDirectories(const std::string& dir);  // true when it exists afterwards
};

}  // namespace platform
