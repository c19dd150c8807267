/*
 * Gathers requirements in one list, built on first use so that static initialisers can register in
 * any order.
 */
#include "platform/core/AssetRequirements.h"

namespace platform {
namespace {
std::vector<Requirement>& List() {
    static std::vector<Requirement> list;
    return list;
}
}  // namespace

bool AssetRequirements::Add(Requirement requirement) {
    List().push_back(std::move(requirement));
    // The value only gives EMBERLINE_REQUIRE something to initialise its variable with.
    return true;
}

const std::vector<Requirement>& AssetRequirements::All() { return List(); }

}  // namespace platform
