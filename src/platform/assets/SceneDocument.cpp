#include "platform/assets/SceneDocument.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "platform/core/AssetPaths.h"
#include "platform/core/JsonParse.h"

namespace platform {
namespace {

// What a file looked like when it was read: a parsed document is used again
// while every file it came from still looks the same.
struct FileStamp {
    std::string path;
    long long size = -1;
    long long modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
    FileStamp s;
    s.path = path;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        s.size = static_cast<long long>(st.st_size);
        s.modifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
    return s;
}

// A file written in the last two seconds may still be written to within the
// same tick of the file system's clock (equal size, equal time): its
// document is not kept.
bool SettledLongAgo(const FileStamp& s) {
    const long long nowNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return s.size >= 0 && nowNs - s.modifiedNs > 2000000000LL;
}

struct CachedDocument {
    std::vector<FileStamp> files;
    std::shared_ptr<const SceneDocument> doc;
};

// Parsed scene and prefab documents by the path of their file, read once per
// run while their files stay unchanged (a reload of a scene parses nothing).
// Any thread: loads prepare their scene on a worker.
class DocumentCache {
public:
    std::shared_ptr<const SceneDocument> Find(const std::string& path) {
        std::lock_guard lock(mutex_);
        auto it = docs_.find(path);
        if (it == docs_.end()) return nullptr;
        for (const FileStamp& f : it->second.files)
            if (!(StampOf(f.path) == f)) {
                docs_.erase(it);
                return nullptr;
            }
        return it->second.doc;
    }
    void Keep(const std::string& path, std::vector<FileStamp> files, std::shared_ptr<const SceneDocument> doc) {
        if (!std::all_of(files.begin(), files.end(), SettledLongAgo)) return;
        std::lock_guard lock(mutex_);
        docs_[path] = CachedDocument{std::move(files), std::move(doc)};
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        docs_.clear();
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::string, CachedDocument> docs_;
};

// Never destroyed: a load may still run on a worker while statics go away at exit.
DocumentCache& Cache() {
    static DocumentCache* cache = new DocumentCache();
    return *cache;
}

// Reads and parses one file; its stamp (taken before the read, so a later
// change is always seen) goes to `stamps`.
bool ReadJsonFile(const std::string& path, Json& out, std::string& error, std::vector<FileStamp>& stamps) {
    stamps.push_back(StampOf(path));
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    JsonParseError e;
    if (!ParseJsonLimited(text, out, e)) {
        error = path + ":" + std::to_string(e.line) + ": " + e.message;
        return false;
    }
    return true;
}

// Walks the whole tree, so a prefab named deep inside a component's fields is found too. Names
// come out in visiting order and may repeat; LoadPrefabsOf drops the repeats.
void CollectPrefabNames(const Json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        // A component field named "prefab" may hold a reference ("@…", a pool's template): not a prefab name.
        if (auto it = node.find("prefab");
            it != node.end() && it->is_string() && !it->get<std::string>().starts_with("@"))
            out.push_back(it->get<std::string>());
        for (auto& [key, value] : node.items()) CollectPrefabNames(value, out);
    } else if (node.is_array()) {
        for (const Json& v : node) CollectPrefabNames(v, out);
    }
}

bool LoadPrefabsOf(const Json& node, SceneDocument& doc, std::string& error, int depth,
                   std::vector<FileStamp>& stamps) {
    if (depth > 16) {
        error = "prefabs nest more than 16 deep (a prefab that contains itself?)";
        return false;
    }
    std::vector<std::string> names;
    CollectPrefabNames(node, names);
    for (const std::string& name : names) {
        if (doc.prefabs.count(name)) continue;
        if (!SceneFiles::IsSafeName(name)) {
            error = "bad prefab name '" + name + "'";
            return false;
        }
        Json prefab;
        if (!ReadJsonFile(AssetPaths::Resolve("prefabs/" + name + ".json"), prefab, error, stamps)) return false;
        const Json& kept = doc.prefabs[name] = std::move(prefab);
        if (!LoadPrefabsOf(kept, doc, error, depth + 1, stamps)) return false;
    }
    return true;
}

std::vector<std::string> ListJson(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    const std::filesystem::path base = AssetPaths::Resolve(dir);
    // A missing directory sets ec and gives an empty list instead of an exception.
    for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Forward slashes on every platform: ui/menu.json below the directory is listed as
        // ui/menu, a form IsSafeName accepts.
        std::string rel = std::filesystem::relative(it->path(), base).replace_extension().generic_string();
        out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

bool SceneFiles::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // isalnum is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/';
    });
}

std::shared_ptr<const SceneDocument> SceneFiles::ReadScene(const std::string& name, std::string& error) {
    if (!IsSafeName(name)) {
        error = "bad scene name '" + name + "'";
        return nullptr;
    }
    const std::string file = "scenes/" + name + ".json";
    const std::string path = AssetPaths::Resolve(file);
    if (auto cached = Cache().Find(path)) return cached;
    auto doc = std::make_shared<SceneDocument>();
    doc->name = name;
    doc->file = file;
    if (!std::filesystem::exists(path)) {
        error = "no scene named " + name + " (" + path + ")";
        return nullptr;
    }
    std::vector<FileStamp> stamps;
    if (!ReadJsonFile(path, doc->root, error, stamps)) return nullptr;
    if (!doc->root.is_object() || !doc->root.contains("objects") || !doc->root["objects"].is_array()) {
        error = path + ": a scene file is an object with an \"objects\" array";
        return nullptr;
    }
    if (!LoadPrefabsOf(doc->root, *doc, error, 0, stamps)) return nullptr;
    Cache().Keep(path, std::move(stamps), doc);
    return doc;
}

std::shared_ptr<const SceneDocument> SceneFiles::ReadPrefab(const std::string& name, std::string& error) {
    if (!IsSafeName(name)) {
        error = "bad prefab name '" + name + "'";
        return nullptr;
    }
    const std::string file = "prefabs/" + name + ".json";
    const std::string path = AssetPaths::Resolve(file);
    if (auto cached = Cache().Find(path)) return cached;
    auto doc = std::make_shared<SceneDocument>();
    doc->name = name;
    doc->file = file;
    std::vector<FileStamp> stamps;
    Json prefab;
    if (!ReadJsonFile(path, prefab, error, stamps)) return nullptr;
    const Json& kept = doc->prefabs[name] = std::move(prefab);
    doc->root = Json{{"objects", Json::array({Json{{"prefab", name}}})}};
    if (!LoadPrefabsOf(kept, *doc, error, 1, stamps)) return nullptr;
    Cache().Keep(path, std::move(stamps), doc);
    return doc;
}

void SceneFiles::ForgetParsed() { Cache().Clear(); }

std::vector<std::string> SceneFiles::SceneNames() { return ListJson("scenes"); }
std::vector<std::string> SceneFiles::PrefabNames() { return ListJson("prefabs"); }

}  // namespace platform
