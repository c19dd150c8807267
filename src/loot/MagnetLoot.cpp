#include "loot/MagnetLoot.h"

#include "loot/PickupCommon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

void MagnetLoot::Start() {
    player = GameObject::FindWithTag("Player");
    startTime = Time::time();
    journeyLength = player ? (player->transform()->position() - transform()->position()).Length() : 0.0f;
}

void MagnetLoot::FixedUpdate() {
    GameObject* p = player.Get();
    if (!inside || !p) return;
    // Loot that appeared on the player's spot is simply there.
    const float factor = journeyLength > 0 ? Clamp01((Time::time() - startTime) * 0.2f / journeyLength) : 1.0f;
    transform()->SetPosition(Lerp(transform()->position(), p->transform()->position(), factor));
}

void MagnetLoot::OnTriggerEnter(Collider& other) {
    if (!PickupCommon::IsPlayer(other) || inside) return;
    inside = true;
    // The pull is measured from the moment the player comes near: loot laid
    // out when the scene starts would otherwise count the whole way from
    // wherever he was then, and barely move.
    if (GameObject* p = player.Get()) {
        startTime = Time::time();
        journeyLength = (p->transform()->position() - transform()->position()).Length();
    }
}

void MagnetLoot::OnTriggerExit(Collider& other) {
    if (PickupCommon::IsPlayer(other)) inside = false;
}

EMBERLINE_REGISTER(MagnetLoot, platform::Behaviour) {
    t.Field("inside", &MagnetLoot::inside)
        .Field("player", &MagnetLoot::player)
        .Field("startTime", &MagnetLoot::startTime)
        .Field("journeyLength", &MagnetLoot::journeyLength);
}

}  // namespace game
