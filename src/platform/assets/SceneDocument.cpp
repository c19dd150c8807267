/*
 * Reads a named JSON file and follows the prefab names inside it until the document holds the
 * parsed contents of each one. A name is checked before it becomes part of a path, and the first
 * step that fails ends the read with a null pointer and an error text. ReadPrefab puts a small
 * scene-like root around its prefab, so both readers return the same shape. The helpers share no
 * state beyond the document being filled.
 */
#include "platform/assets/SceneDocument.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/AssetPaths.h"
#include "platform/core/JsonParse.h"

namespace platform {
namespace {

bool ReadJsonFile(const std::string& path, Json& out, std::string& error) {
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

// Depth counts links in a chain, not the number of prefabs: a scene is scanned at 0 and the
// prefabs it names at 1. A chain of 16 prefabs loads, and a 17th fails when its contents are about
// to be scanned.
bool LoadPrefabsOf(const Json& node, SceneDocument& doc, std::string& error, int depth) {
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
        if (!ReadJsonFile(AssetPaths::Resolve("prefabs/" + name + ".json"), prefab, error)) return false;
        // Stored before the recursion, so a prefab that names itself, directly or through another,
        // is found by the count check and not read again.
        doc.prefabs[name] = prefab;
        if (!LoadPrefabsOf(prefab, doc, error, depth + 1)) return false;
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

std::shared_ptr<SceneDocument> SceneFiles::ReadScene(const std::string& name, std::string& error) {
    if (!IsSafeName(name)) {
        error = "bad scene name '" + name + "'";
        return nullptr;
    }
    auto doc = std::make_shared<SceneDocument>();
    doc->name = name;
    doc->file = "scenes/" + name + ".json";
    const std::string path = AssetPaths::Resolve(doc->file);
    if (!std::filesystem::exists(path)) {
        error = "no scene named " + name + " (" + path + ")";
        return nullptr;
    }
    if (!ReadJsonFile(path, doc->root, error)) return nullptr;
    if (!doc->root.is_object() || !doc->root.contains("objects") || !doc->root["objects"].is_array()) {
        error = path + ": a scene file is an object with an \"objects\" array";
        return nullptr;
    }
    if (!LoadPrefabsOf(doc->root, *doc, error, 0)) return nullptr;
    return doc;
}

std::shared_ptr<SceneDocument> SceneFiles::ReadPrefab(const std::string& name, std::string& error) {
    if (!IsSafeName(name)) {
        error = "bad prefab name '" + name + "'";
        return nullptr;
    }
    auto doc = std::make_shared<SceneDocument>();
    doc->name = name;
    doc->file = "prefabs/" + name + ".json";
    Json prefab;
    if (!ReadJsonFile(AssetPaths::Resolve("prefabs/" + name + ".json"), prefab, error)) return nullptr;
    doc->prefabs[name] = prefab;
    doc->root = Json{{"objects", Json::array({Json{{"prefab", name}}})}};
    // Starts at 1 because this prefab is already the first link of the chain.
    if (!LoadPrefabsOf(prefab, *doc, error, 1)) return nullptr;
    return doc;
}

std::vector<std::string> SceneFiles::SceneNames() { return ListJson("scenes"); }
std::vector<std::string> SceneFiles::PrefabNames() { return ListJson("prefabs"); }

}  // namespace platform
