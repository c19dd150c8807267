#pragma once
// Built navmeshes kept on disk, so a level is built once per change of the
// level, not once per run. A file is named by a hash of everything the build depends on
// (triangles, settings, file format); a file that does not match its name or
// fails its checksum is ignored and rebuilt, never trusted.
//
// Where: $XDG_CACHE_HOME/emberline/navmesh/, else ~/.cache/emberline/navmesh/;
// NavigationSystem::SetCacheDirectory overrides it (tests, the build tree).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavMeshData.h"

namespace platform {

class NavMeshCache {
public:
    // Hash of the build input; equal keys build equal navmeshes.
    static uint64_t Key(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                        const NavBuildSettings& settings);
    // The default directory, or "" when neither XDG_CACHE_HOME nor HOME is set.
    static std::string DefaultDirectory();
    // The file for `key` inside `directory`.
    static std::string PathFor(const std::string& directory, uint64_t key);
    // Reads a cached navmesh; false with the reason when missing, for another key, or damaged.
    static bool Load(const std::string& path, uint64_t key, NavMeshData& out, std::string& error);
    // Writes through a temporary file and a rename, so a crash never leaves half a file.
    // The folder keeps the kMaxFiles navmeshes used last; older ones are removed.
    static bool Save(const std::string& path, uint64_t key, const NavMeshData& mesh, std::string& error);
    static constexpr int kMaxFiles = 64;
};

}  // namespace platform
