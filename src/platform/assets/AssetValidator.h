#pragma once
// Loads every scene and prefab under assets/ without running game code and
// reports what is wrong: unreadable files, unknown component types or fields,
// bad values, references that name nothing, and names that code looks up
// (AssetRequirements) but a scene does not have.
#include <string>
#include <vector>

#include "platform/assets/SceneBuilder.h"

namespace platform {

struct ValidationReport {
    std::vector<std::string> scenes;   // checked
    std::vector<std::string> prefabs;  // checked
    std::vector<std::string> graphs;   // animation graphs checked (assets/anim)
    std::vector<LoadIssue> issues;
    bool ok() const { return issues.empty(); }
    std::string Summary() const;  // one line per issue
};

class AssetValidator {
public:
    static ValidationReport ValidateAll();
    static void ValidateScene(const std::string& name, ValidationReport& report);
    static void ValidatePrefab(const std::string& name, ValidationReport& report);
    // One assets/anim/<name>.json: read and checked as an animation graph.
    static void ValidateGraph(const std::string& name, ValidationReport& report);
};

}  // namespace platform
