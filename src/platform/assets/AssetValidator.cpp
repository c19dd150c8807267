/*
 * Builds each listed scene and prefab into a throwaway Scene and gathers the faults found in one
 * ValidationReport. The per-name checks read a document through SceneFiles, build it with
 * SceneBuilder, then look over the built objects for Animators whose graph fails to load and, in
 * scenes, for things that code looks up. ValidateAll runs those checks first and compares the
 * scene and prefab requirements last, because that step reads the name lists the earlier checks
 * filled.
 */
#include "platform/assets/AssetValidator.h"

#include <algorithm>
#include <filesystem>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

bool SceneHas(const Scene& scene, const Requirement& r) {
    switch (r.kind) {
        case RequirementKind::Object:
            // A leading slash makes the value a path: "/Hud/Score" must be found at that path,
            // while plain "Score" matches any listed object with that name.
            if (!r.value.empty() && r.value.front() == '/') return scene.FindByPath(r.value) != nullptr;
            return std::any_of(scene.Objects().begin(), scene.Objects().end(),
                               [&](GameObject* o) { return o->name == r.value; });
        case RequirementKind::Tag:
            return std::any_of(scene.Objects().begin(), scene.Objects().end(),
                               [&](GameObject* o) { return o->tag == r.value; });
        case RequirementKind::Component:
            return std::any_of(scene.Objects().begin(), scene.Objects().end(),
                               [&](GameObject* o) { return o->GetComponent(r.value) != nullptr; });
        // A single scene cannot answer the Prefab and Scene kinds. True raises no issue here;
        // ValidateAll compares them with the report's name lists.
        default: return true;
    }
}

// Decides whether a "*" requirement concerns this scene: it does only when some object carries the
// component named by requiredBy.
bool SceneHasRequirer(const Scene& scene, const std::string& requiredBy) {
    return std::any_of(scene.Objects().begin(), scene.Objects().end(),
                       [&](GameObject* o) { return o->GetComponent(requiredBy) != nullptr; });
}

// Every Animator of a built scene or prefab names a graph that loads.
void CheckAnimatorGraphs(const Scene& scene, const std::string& where, ValidationReport& report) {
    for (GameObject* o : scene.Objects()) {
        for (const auto& c : o->components()) {
            const auto* animator = dynamic_cast<const Animator*>(c.get());
            // An Animator that names no graph is accepted and skipped.
            if (!animator || animator->controller.empty()) continue;
            std::string error;
            if (!AnimatorController::Load(animator->controller, &error))
                report.issues.push_back({where + ": " + PathOf(o), "Animator.controller: " + error});
        }
    }
}

std::vector<std::string> GraphNames() {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code forms turn a missing folder into an end iterator, so the result is then an
    // empty list and not an exception. "walk.json" is returned as "walk"; subfolders are not
    // entered.
    for (auto it = std::filesystem::directory_iterator(AssetPaths::Resolve("anim"), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") out.push_back(it->path().stem().string());
    // Directory order is unspecified; sorting keeps the order of the report stable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::string ValidationReport::Summary() const {
    std::string out;
    for (const LoadIssue& i : issues) out += i.where + ": " + i.message + "\n";
    return out;
}

void AssetValidator::ValidateScene(const std::string& name, ValidationReport& report) {
    // Recorded before the read, so a scene that exists but cannot be read gets its read error
    // alone and ValidateAll does not also report it as absent.
    report.scenes.push_back(name);
    std::string error;
    auto doc = SceneFiles::ReadScene(name, error);
    if (!doc) {
        report.issues.push_back({name, error});
        return;
    }
    // A detached scene: nothing here is active, no hook runs.
    Scene scene(name);
    BuildResult result;
    // The return value is not needed: a malformed root is already in result.issues, and the checks
    // below then run on an empty scene.
    SceneBuilder::BuildScene(*doc, scene, result);
    report.issues.insert(report.issues.end(), result.issues.begin(), result.issues.end());
    CheckAnimatorGraphs(scene, doc->file, report);
    for (const Requirement& r : AssetRequirements::All()) {
        const bool applies = r.scene == name || (r.scene == "*" && SceneHasRequirer(scene, r.requiredBy));
        if (!applies || r.kind == RequirementKind::Prefab || r.kind == RequirementKind::Scene) continue;
        if (!SceneHas(scene, r))
            report.issues.push_back({name, r.requiredBy + " looks up " + r.value + " but the scene has none"});
    }
}

void AssetValidator::ValidatePrefab(const std::string& name, ValidationReport& report) {
    report.prefabs.push_back(name);
    std::string error;
    auto doc = SceneFiles::ReadPrefab(name, error);
    if (!doc) {
        report.issues.push_back({"prefab " + name, error});
        return;
    }
    // Prefabs get no requirement check, since those lookups are made against a whole scene. The
    // prefab is built as a root object, with no parent.
    Scene scene("prefab:" + name);
    BuildResult result;
    SceneBuilder::BuildPrefab(*doc, name, scene, nullptr, result);
    report.issues.insert(report.issues.end(), result.issues.begin(), result.issues.end());
    CheckAnimatorGraphs(scene, doc->file, report);
}

void AssetValidator::ValidateGraph(const std::string& name, ValidationReport& report) {
    report.graphs.push_back(name);
    std::string error;
    if (!AnimatorController::Load(name, &error)) report.issues.push_back({"anim/" + name + ".json", error});
}

ValidationReport AssetValidator::ValidateAll() {
    ValidationReport report;
    for (const std::string& s : SceneFiles::SceneNames()) ValidateScene(s, report);
    for (const std::string& p : SceneFiles::PrefabNames()) ValidatePrefab(p, report);
    for (const std::string& g : GraphNames()) ValidateGraph(g, report);
    // Needs the finished lists of scenes and prefabs, so it must stay after the loops above.
    for (const Requirement& r : AssetRequirements::All()) {
        if (r.kind == RequirementKind::Scene &&
            std::find(report.scenes.begin(), report.scenes.end(), r.value) == report.scenes.end())
            report.issues.push_back({"assets", r.requiredBy + " loads scene " + r.value + " but there is none"});
        if (r.kind == RequirementKind::Prefab &&
            std::find(report.prefabs.begin(), report.prefabs.end(), r.value) == report.prefabs.end())
            report.issues.push_back({"assets", r.requiredBy + " uses prefab " + r.value + " but there is none"});
    }
    return report;
}

}  // namespace platform
