/*
 * Keeps the list of enabled renderers. Enabling appends and disabling or destruction removes, with
 * each renderer holding its own index so removal needs no search.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {
std::vector<Renderer*>& List() {
    static std::vector<Renderer*> list;
    return list;
}
}  // namespace

EMBERLINE_REGISTER(Renderer, Behaviour) { t.Property("isVisible", &Renderer::isVisible); }

Renderer::~Renderer() { Unlist(); }

const std::vector<Renderer*>& Renderer::Enabled() { return List(); }

// The previous frame's marks still count, so code running before this frame's pass gets an answer.
bool Renderer::MarksAreFresh() {
    const int64_t age = Time::frameCount() - markedFrame_;
    return markedFrame_ >= 0 && age >= 0 && age <= 1;
}

void Renderer::OnEnable() {
    if (listIndex_ >= 0) return;
    listIndex_ = static_cast<int>(List().size());
    List().push_back(this);
}

void Renderer::OnDisable() {
    Unlist();
    visible_ = false;  // a hidden renderer is seen by nobody
}

void Renderer::Unlist() {
    if (listIndex_ < 0) return;
    auto& list = List();
    // Swap-remove keeps the list dense without shifting thousands of entries.
    Renderer* last = list.back();
    // With four entries and index 1 leaving, entry 3 moves to slot 1. A leaver that is itself last
    // gets its own index written back, so the reset to -1 must come after.
    list[static_cast<size_t>(listIndex_)] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = -1;
}

}  // namespace platform
