#pragma once
// Builds the objects of a scene or prefab file. Objects are created first
// (building: no hooks run), field values set, then every reference resolved
// once all objects of the file exist. The caller activates the result
// (SceneManager::ActivateBuilt) or, for validation, just looks at it.
#include <string>
#include <vector>

#include "platform/assets/SceneDocument.h"
#include "platform/core/Math.h"

namespace platform {

class GameObject;
class Scene;
class Transform;

struct LoadIssue {
    std::string where;  // file and object path, e.g. "GameScene: /Level1/Spawner"
    std::string message;
};

struct BuildResult {
    std::vector<GameObject*> built;  // creation order
    std::vector<LoadIssue> issues;   // unknown types, fields, bad values, unresolved references
};

class SceneBuilder {
public:
    // Every object of the scene file into `scene`.
    static bool BuildScene(const SceneDocument& doc, Scene& scene, BuildResult& result);
    // One prefab of the document under `parent` (or at the scene root).
    static GameObject* BuildPrefab(const SceneDocument& doc, const std::string& prefab, Scene& scene, Transform* parent,
                                   BuildResult& result);
};

// Scene loading by name from assets/scenes through the scene manager.
void InstallSceneLoader();

// Prefab instances made by code at run time: built, then Awake/OnEnable at once.
class Prefabs {
public:
    static GameObject* Instantiate(const std::string& name, Vec3 position, Quat rotation, Transform* parent = nullptr);
};

}  // namespace platform
