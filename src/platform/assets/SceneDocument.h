#pragma once
// Scene and prefab files, read and parsed (any thread) before their objects
// are built (main thread). A scene file holds "objects"; a prefab file holds
// one object. The format is written up in docs/scene-format.md.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace platform {

struct SceneDocument {
    std::string name;                     // scene name, or the prefab name
    std::string file;                     // "scenes/<name>.json" or "prefabs/<name>.json", for messages
    Json root;                            // the parsed file
    std::map<std::string, Json> prefabs;  // every prefab the file uses, nested ones too
};

class SceneFiles {
public:
    // Reads assets/scenes/<name>.json and the prefabs it uses; null with an
    // error naming the file (and the line for a JSON error). A document is
    // parsed once and handed out again while none of its files changed
    // (same size and modification time).
    static std::shared_ptr<const SceneDocument> ReadScene(const std::string& name, std::string& error);
    // Reads assets/prefabs/<name>.json and the prefabs it uses (kept the same way).
    static std::shared_ptr<const SceneDocument> ReadPrefab(const std::string& name, std::string& error);
    // Drops every kept document (the next read parses its files again).
    static void ForgetParsed();
    static std::vector<std::string> SceneNames();   // every assets/scenes/*.json
    static std::vector<std::string> PrefabNames();  // every assets/prefabs/*.json
    // A name may only use letters, digits, '_', '-' and '/' between parts (no "..").
    static bool IsSafeName(const std::string& name);
};

}  // namespace platform
