/*
 * Keeps built navmeshes on disk, one file per distinct input. Key hashes geometry, settings and
 * format version, PathFor turns the hash into a file name, and Save and Load use the same field
 * order: magic, version, key, settings, grid, tiles, and a checksum over everything before it.
 * Load verifies the checksum before it parses a field. Values are copied as raw memory, so a file
 * carries the byte order of the machine that wrote it.
 */
#include "platform/nav/NavMeshCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/nav/NavMeshLimits.h"

namespace platform {

namespace {

constexpr char kMagic[8] = {'E', 'M', 'B', 'N', 'A', 'V', 'M', 'S'};
// Raise this whenever the layout changes. It is part of the key and of the file, so old files are
// neither looked up nor accepted.
constexpr uint32_t kFormatVersion = 1;
constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// The running hash goes in and comes out, so hashing data in pieces gives the same result as one
// pass over all of it.
uint64_t Fnv(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * kFnvPrime;
    return h;
}

class Writer {
public:
    template <typename T>
    void Put(const T& v) {
        Bytes(&v, sizeof(T));
    }
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        buf.insert(buf.end(), b, b + n);
    }
    std::vector<unsigned char> buf;
};

// Reads in order up to end and refuses to go past it. It holds a reference, so the buffer must
// outlive the reader.
class Reader {
public:
    Reader(const std::vector<unsigned char>& b, size_t end) : buf_(b), end_(end) {}
    template <typename T>
    bool Get(T& v) {
        return Bytes(&v, sizeof(T));
    }
    bool Bytes(void* p, size_t n) {
        // Compares with what is left rather than adding n to pos_, which could wrap around for a
        // huge n.
        if (n > end_ - pos_) return false;
        std::memcpy(p, buf_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    size_t Left() const { return end_ - pos_; }

private:
    const std::vector<unsigned char>& buf_;
    size_t end_;
    size_t pos_ = 0;
};

// Written field by field so that no padding bytes reach the key or the file. GetSettings must read
// the same fields in the same order.
void PutSettings(Writer& w, const NavBuildSettings& s) {
    w.Put(s.agentRadius);
    w.Put(s.agentHeight);
    w.Put(s.maxClimb);
    w.Put(s.maxSlope);
    w.Put(s.cellSize);
    w.Put(s.cellHeight);
    w.Put(s.minRegionArea);
    w.Put(static_cast<int32_t>(s.tileSize));
}

bool GetSettings(Reader& r, NavBuildSettings& s) {
    int32_t tileSize = 0;
    bool ok = r.Get(s.agentRadius) && r.Get(s.agentHeight) && r.Get(s.maxClimb) && r.Get(s.maxSlope) &&
              r.Get(s.cellSize) && r.Get(s.cellHeight) && r.Get(s.minRegionArea) && r.Get(tileSize);
    s.tileSize = tileSize;
    return ok;
}

// Every changed level leaves a file behind: past kMaxFiles the ones used
// longest ago go (a file read counts as used, see Load).
void PruneOldest(const std::filesystem::path& directory) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only files named the way PathFor names them are counted or removed; anything else in the
        // directory stays.
        if (name.rfind("navmesh-", 0) != 0 || it->path().extension() != ".bin") continue;
        std::error_code timeError;
        const auto time = fs::last_write_time(it->path(), timeError);
        if (!timeError) files.emplace_back(time, it->path());
    }
    if (static_cast<int>(files.size()) <= NavMeshCache::kMaxFiles) return;
    std::sort(files.begin(), files.end());
    // Sorted oldest first, so this removes just the surplus: with kMaxFiles + 3 files, indices 0,
    // 1 and 2 go.
    for (size_t i = 0; i + NavMeshCache::kMaxFiles < files.size(); ++i) fs::remove(files[i].second, ec);
}

}  // namespace

uint64_t NavMeshCache::Key(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                           const NavBuildSettings& settings) {
    Writer header;
    header.Bytes(kMagic, sizeof(kMagic));
    header.Put(kFormatVersion);
    PutSettings(header, settings);
    // The counts fix where vertices end and indices begin, so the same bytes split differently do
    // not hash alike.
    header.Put(static_cast<uint64_t>(vertices.size()));
    header.Put(static_cast<uint64_t>(triangles.size()));
    uint64_t h = Fnv(kFnvOffset, header.buf.data(), header.buf.size());
    for (const Vec3& v : vertices) {
        // Hashes the bits, not the values: 0.0 and -0.0 give different keys, which costs a rebuild
        // but never a wrong match.
        const float f[3] = {v.x, v.y, v.z};
        h = Fnv(h, f, sizeof(f));
    }
    if (!triangles.empty()) h = Fnv(h, triangles.data(), triangles.size() * sizeof(int));
    return h;
}

std::string NavMeshCache::DefaultDirectory() {
    // A relative XDG_CACHE_HOME does not count (it would follow the working directory).
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/emberline/navmesh";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/emberline/navmesh";
    return {};
}

std::string NavMeshCache::PathFor(const std::string& directory, uint64_t key) {
    char name[40];
    // Zero-padded to 16 hex digits, so key 255 gives navmesh-00000000000000ff.bin. Prefix and
    // extension must match the test in PruneOldest.
    std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return directory + "/" + name;
}

bool NavMeshCache::Save(const std::string& path, uint64_t key, const NavMeshData& mesh, std::string& error) {
    Writer w;
    w.Bytes(kMagic, sizeof(kMagic));
    w.Put(kFormatVersion);
    w.Put(key);
    PutSettings(w, mesh.settings);
    w.Put(mesh.origin.x);
    w.Put(mesh.origin.y);
    w.Put(mesh.origin.z);
    w.Put(mesh.tileWorldSize);
    w.Put(static_cast<int32_t>(mesh.tilesX));
    w.Put(static_cast<int32_t>(mesh.tilesZ));
    w.Put(static_cast<int32_t>(mesh.polyCount));
    w.Put(static_cast<uint32_t>(mesh.tiles.size()));
    for (const NavMeshTile& t : mesh.tiles) {
        w.Put(static_cast<int32_t>(t.x));
        w.Put(static_cast<int32_t>(t.z));
        w.Put(static_cast<uint32_t>(t.data.size()));
        w.Bytes(t.data.data(), t.data.size());
    }
    // The hash is taken before Put appends it, so it covers everything but itself.
    w.Put(Fnv(kFnvOffset, w.buf.data(), w.buf.size()));

    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) {
        error = "cannot create " + target.parent_path().string() + ": " + ec.message();
        return false;
    }
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(w.buf.data()), static_cast<std::streamsize>(w.buf.size()));
        out.flush();
        // One test covers a failed open, write or flush, since the stream remembers the failure.
        if (!out) {
            error = "cannot write " + temp;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The data goes to a temporary name first, so a write that breaks off never leaves half a file
    // at the target. The block above has closed the stream by now.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        error = "cannot rename " + temp + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    PruneOldest(target.parent_path());
    return true;
}

bool NavMeshCache::Load(const std::string& path, uint64_t key, NavMeshData& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "no cache file";
        return false;
    }
    std::vector<unsigned char> buf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Without this the subtraction below would wrap around for a very short file.
    if (buf.size() < sizeof(kMagic) + sizeof(uint64_t)) {
        error = "cache file is truncated";
        return false;
    }
    const size_t body = buf.size() - sizeof(uint64_t);
    uint64_t checksum = 0;
    std::memcpy(&checksum, buf.data() + body, sizeof(checksum));
    if (checksum != Fnv(kFnvOffset, buf.data(), body)) {
        error = "cache file is damaged (checksum)";
        return false;
    }
    // Ends at body, so the checksum is not parsed as content.
    Reader r(buf, body);
    char magic[8];
    uint32_t version = 0;
    uint64_t fileKey = 0;
    if (!r.Bytes(magic, sizeof(magic)) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 || !r.Get(version) ||
        version != kFormatVersion) {
        error = "not a navmesh cache file of this version";
        return false;
    }
    if (!r.Get(fileKey) || fileKey != key) {
        error = "cache file belongs to other geometry";
        return false;
    }
    NavMeshData mesh;
    int32_t tilesX = 0, tilesZ = 0, polyCount = 0;
    uint32_t tileCount = 0;
    if (!GetSettings(r, mesh.settings) || !r.Get(mesh.origin.x) || !r.Get(mesh.origin.y) || !r.Get(mesh.origin.z) ||
        !r.Get(mesh.tileWorldSize) || !r.Get(tilesX) || !r.Get(tilesZ) || !r.Get(polyCount) || !r.Get(tileCount)) {
        error = "cache file header is truncated";
        return false;
    }
    // Both counts must be known positive before they are cast and multiplied. The negated
    // comparison also turns away a NaN tile size, and the limit on tileCount bounds the resize
    // below.
    if (tilesX <= 0 || tilesZ <= 0 || NavTileBits(tilesX, tilesZ) > kNavMaxTileBits ||
        tileCount > static_cast<uint32_t>(tilesX) * static_cast<uint32_t>(tilesZ) || !(mesh.tileWorldSize > 0)) {
        error = "cache file has an impossible tile grid";
        return false;
    }
    mesh.tilesX = tilesX;
    mesh.tilesZ = tilesZ;
    mesh.polyCount = polyCount;
    mesh.tiles.resize(tileCount);
    for (NavMeshTile& t : mesh.tiles) {
        int32_t x = 0, z = 0;
        uint32_t size = 0;
        // The size is compared with the bytes left before any memory is reserved, so a wrong size
        // cannot ask for gigabytes, and the read below cannot fall short.
        if (!r.Get(x) || !r.Get(z) || !r.Get(size) || size > r.Left() || x < 0 || z < 0 || x >= tilesX || z >= tilesZ) {
            error = "cache file has a damaged tile";
            return false;
        }
        t.x = x;
        t.z = z;
        t.data.resize(size);
        r.Bytes(t.data.data(), size);
    }
    if (r.Left() != 0) {
        error = "cache file has trailing bytes";
        return false;
    }
    // Assigned only after all checks have passed, so a failed load leaves the caller's mesh
    // untouched.
    out = std::move(mesh);
    std::error_code ec;
    // A failure to set the time is ignored: the mesh is already loaded, and the file merely looks
    // older to PruneOldest.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);  // used: kept longest
    return true;
}

}  // namespace platform
