#include "combat/DestroyObjects.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Renderer.h"

using namespace platform;

namespace game {

namespace {
constexpr float kFarAway = 30;
}

void DestroyObjects::Start() {
    player = GameObject::FindWithTag("Player");
    render = GetComponentInChildren<Renderer>();
    startFrame_ = Time::frameCount();
}

void DestroyObjects::Update() {
    // Seen or not is known once a frame has been drawn with the object in it.
    if (Time::frameCount() <= startFrame_) return;
    const GameObject* p = player.Get();
    const Renderer* r = render.Get();
    if (!p || (r && r->isVisible())) return;
    if (Distance(p->transform()->position(), transform()->position()) > kFarAway) Destroy(gameObject());
}

EMBERLINE_REGISTER(DestroyObjects, platform::Behaviour) {
    t.Field("player", &DestroyObjects::player).Field("render", &DestroyObjects::render);
}

}  // namespace game
