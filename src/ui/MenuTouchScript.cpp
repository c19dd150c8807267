/*
 * Turns a press on the menu's background into a shot at whatever lies under it. Update picks the
 * press and drops it if a widget is there; TapAt casts a ray from the camera and acts on the tag
 * of the object it hits. A live zombie gets damage and a stored push, a fallen one is pushed
 * directly, and a barrel only has its explode flag set.
 */
#include "ui/MenuTouchScript.h"

#include "combat/ExplosiveBarrelScript.h"
#include "combat/RagdollZombie.h"
#include "platform/core/GameObject.h"
#include "platform/core/InputEvents.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/ui/UI.h"
#include "ui/MenuDamageManager.h"

using namespace platform;

namespace game {

namespace {
constexpr float kShotPush = 2500;
constexpr int kShotDamage = 100;
}  // namespace

void MenuTouchScript::Start() { platform = Device::PlatformName(); }

void MenuTouchScript::Update() {
    // The mouse is pointer 0 and fingers count from 1: the first press of the
    // frame is the tap, whichever it was.
    for (const PointerInput& p : InputEvents::Instance().Pointers()) {
        if (p.phase != PointerPhase::Down) continue;
        // A press on a widget still ends the search, so a second finger landing in the same frame
        // isn't tried.
        if (UI::HitTest(p.position) == nullptr) TapAt(p.position);
        return;
    }
}

// Does no widget test of its own, so a direct call shoots through the menu.
void MenuTouchScript::TapAt(Vec2 screen) {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(screen);
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit)) return;
    GameObject* target = hit.gameObject();
    if (target->CompareTag("Enemy")) {
        if (GameObject* effect = hitEffect.Get()) {
            // The rotation turns the effect's forward axis onto the surface normal, so it points
            // out of the body.
            GameObject* puff = Instantiate(*effect, hit.point, Quat::FromToRotation(Vec3::Forward(), hit.normal));
            puff->SetActive(true);
        }
        // The collider that was hit may sit on a child, so the health component is searched for
        // upwards.
        damageManager = target->GetComponentInParent<MenuDamageManager>();
        if (MenuDamageManager* d = damageManager.Get()) {
            if (d->isDead) {
                // Die has already run and won't read damageForce again, so the push goes straight
                // to the ragdoll.
                if (RagdollZombie* r = d->ragdollZombie.Get()) r->RagdollForce(ray.direction * kShotPush);
            } else {
                // The damage equals the default HP of 100, so one tap is enough. The push may be
                // stored after it because the zombie falls only in its own Update.
                d->ApplyDamage(kShotDamage);
                d->damageForce = ray.direction * kShotPush;
            }
        }
    } else if (target->CompareTag("ExplosiveBarrel")) {
        if (ExplosiveBarrelScript* barrel = target->GetComponentInParent<ExplosiveBarrelScript>())
            barrel->explode = true;
    }
}

EMBERLINE_REGISTER(MenuTouchScript, platform::Behaviour) {
    t.Field("hitEffect", &MenuTouchScript::hitEffect)
        .Field("platform", &MenuTouchScript::platform)
        .Field("damageManager", &MenuTouchScript::damageManager)
        .Method("TapAt", &MenuTouchScript::TapAt);
}

}  // namespace game
