#pragma once
// Whether a user without rights ("nobody") can reach a path: every folder
// above it lets others through. A clone in a private temporary folder
// (mode 0700) does not, and a test that drops to that user must skip there.
#include <sys/stat.h>

#include <filesystem>
#include <string>

inline bool OthersCanReach(const std::string& path) {
    std::filesystem::path p = std::filesystem::absolute(path).parent_path();
    for (; !p.empty(); p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH)) return false;
        if (p == p.root_path()) break;
    }
    return true;
}
