#pragma once
// What code looks up in scene data by name: objects, tags, components. Each
// component that finds a partner by name says so here, and the asset
// validation test checks that every scene it names provides it.
//
//   EMBERLINE_REQUIRE(kRequireMainCamera, "GameScene", Object, "MainCamera", "DamageManager");
#include <string>
#include <vector>

namespace platform {

enum class RequirementKind {
    Object,     // a name (or "/path") of an object in the scene, inactive included
    Tag,        // some object in the scene has this tag
    Component,  // some object in the scene has a component of this registered type
    Prefab,     // assets/prefabs/<value>.json exists and builds
    Scene,      // assets/scenes/<value>.json exists
};

struct Requirement {
    std::string scene;  // scene name, or "*" for every scene that has the requirer
    RequirementKind kind;
    std::string value;
    std::string requiredBy;  // component or system that looks it up
};

class AssetRequirements {
public:
    static bool Add(Requirement requirement);
    static const std::vector<Requirement>& All();
};

}  // namespace platform

// `id` names the registration's variable, so it cannot stand in parentheses.
#define EMBERLINE_REQUIRE(id, scene, kind, value, by)                                \
    /* NOLINT(bugprone-macro-parentheses) */ [[maybe_unused]] static const bool id = \
        ::platform::AssetRequirements::Add({scene, ::platform::RequirementKind::kind, value, by})
