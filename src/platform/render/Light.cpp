/*
 * Enabled lights sit in one shared, unordered list, and each light remembers its own slot there,
 * so joining and leaving need no search.
 */
#include "platform/render/Light.h"

#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {
std::vector<Light*>& List() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

EMBERLINE_REGISTER(Light, Behaviour) {
    t.Field("lightType", &Light::lightType)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
}

Light::~Light() { Unlist(); }

void Light::OnEnable() {
    if (listIndex_ >= 0) return;
    listIndex_ = static_cast<int>(List().size());
    List().push_back(this);
}

void Light::OnDisable() { Unlist(); }

// The last light fills the freed slot: removing A from A, B, C leaves C, B.
void Light::Unlist() {
    if (listIndex_ < 0) return;
    auto& list = List();
    Light* last = list.back();
    list[static_cast<size_t>(listIndex_)] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    // Set last, since the light may itself be the one moved; a later call, as from the destructor,
    // then returns early.
    listIndex_ = -1;
}

const std::vector<Light*>& Light::Enabled() { return List(); }

}  // namespace platform
