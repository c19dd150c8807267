/*
 * Throws a grenade once and then lets one of two coroutines decide its end. Awake draws the
 * throwing force, which OnEnable applies before it starts either the explosion fuse or the smoke
 * sequence. Until that coroutine destroys the object, FixedUpdate limits the spin and collisions
 * play a sound chosen by the tag of what was touched. The same tag fields later choose the
 * explosion effect for the ground below.
 */
#include "combat/GrenadeScript.h"

#include "combat/AreaBlast.h"
#include "combat/DamageManager.h"
#include "combat/EffectSpawner.h"
#include "combat/FlashEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace game {

namespace {
// Ground farther below than this gives no surface effect, but the blast still goes off.
constexpr float kGroundProbe = 50;
// The throw's spin is a tumble to look at: physics engines usually cap a body's
// spin at 7 rad/s, and without that cap the spin alone would roll the grenade away.
constexpr float kMaxSpin = 7;
}  // namespace

// The force must be drawn here, before OnEnable uses it; with the default limits it lies between
// 350 and 850. The torque is about the grenade's own x axis, so it tumbles end over end.
void GrenadeScript::Awake() {
    throwForce = Random::Range(minimumForce, maximumForce);
    const float spin = static_cast<float>(Random::Range(500, 1500));
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->AddRelativeTorque(Vec3{spin, 0, 0});
}

// thrown_ lets only the first enable launch the grenade, so switching it off and on adds no second
// push and no second fuse.
void GrenadeScript::OnEnable() {
    if (thrown_) return;
    thrown_ = true;
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->AddForce(transform()->forward() * throwForce);
    // One routine runs, not both: with isSmokeGrenade set, the blast and the flashbang part are
    // not reached.
    StartCoroutine(isSmokeGrenade ? SmokeTimer() : ExplosionTimer());
}

void GrenadeScript::FixedUpdate() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) return;
    const Vec3 w = body->angularVelocity();
    // Scales the spin down but keeps its axis: (6, 8, 0) has length 10 and becomes (4.2, 5.6, 0).
    if (w.Length() > kMaxSpin) body->SetAngularVelocity(w.Normalized() * kMaxSpin);
}

// Metal and concrete share one set of clips, and a tag that matches none of the fields makes no
// sound.
void GrenadeScript::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    const std::string& tag = collision.gameObject->tag;
    if (tag == metalImpactStaticTag || tag == metalImpactTag || tag == concreteImpactStaticTag ||
        tag == concreteImpactTag)
        PlayImpact(impactConcreteSound);
    else if (tag == dirtImpactStaticTag || tag == dirtImpactTag)
        PlayImpact(impactDirtSound);
    else if (tag == woodImpactStaticTag || tag == woodImpactTag)
        PlayImpact(impactWoodSound);
}

void GrenadeScript::PlayImpact(const std::vector<std::string>& clips) {
    AudioSource* source = audioSource.Get();
    if (!source || clips.empty()) return;
    // Relies on the integer range leaving out its upper bound: three clips give index 0, 1 or 2.
    source->clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    source->Play();
}

// Waits out the fuse, finds the surface below for the effect, then applies the blast and, for a
// flashbang, blinds players. The position is read after the wait, so everything happens where the
// grenade has come to be.
Routine GrenadeScript::ExplosionTimer() {
    co_await WaitForSeconds{grenadeTimer};
    const Vec3 position = transform()->position();
    RaycastHit hit;
    if (Physics::Raycast(position, Vec3::Down(), hit, kGroundProbe, Physics::kDefaultRaycastLayers)) {
        // If the collider belongs to a rigid body, the body's object gives the tag, not the part
        // that was struck.
        GameObject* ground = hit.rigidbodyObject ? hit.rigidbodyObject : hit.gameObject();
        groundTag = ground ? ground->tag : std::string();
        // Stays null when the tag matches no surface, and then no effect is spawned; untagged
        // ground counts as concrete.
        const Ref<GameObject>* effect = nullptr;
        const std::string& tag = groundTag;
        if (tag == metalImpactStaticTag || tag == metalImpactTag)
            effect = &explosionMetalTemplate;
        else if (tag == concreteImpactStaticTag || tag == concreteImpactTag || tag == "Untagged")
            effect = &explosionConcreteTemplate;
        else if (tag == woodImpactStaticTag || tag == woodImpactTag)
            effect = &explosionWoodTemplate;
        else if (tag == dirtImpactStaticTag || tag == dirtImpactTag)
            effect = &explosionDirtTemplate;
        if (effect) EffectSpawner::Spawn(*effect, hit.point, EffectSpawner::FacingNormal(hit.normal));
    }
    AreaBlast::Grenade(position, radius, power, damage, enemyImpactTag).Apply();
    // Players are chosen by distance alone, and one exactly at the radius is still blinded.
    if (isFlashbang)
        for (GameObject* player : GameObject::FindGameObjectsWithTag("Player"))
            if (Distance(player->transform()->position(), position) <= radius) {
                // A player still blinded by an earlier bang stays on that blind.
                FlashEffect* flash = player->GetComponent<FlashEffect>();
                if (flash && !flash->isBlinded()) flash->SetBlinded(true);
            }
    Destroy(gameObject());
}

// The three times are waits in a row, not moments counted from the throw: 1, 10 and 5 start the
// smoke at 1 second, stop it at 11 and remove the grenade at 16. The last wait gives the smoke
// already in the air time to fade.
Routine GrenadeScript::SmokeTimer() {
    co_await WaitForSeconds{startSmokeTime};
    if (ParticleSystem* smoke = smokeParticles.Get()) smoke->Play();
    co_await WaitForSeconds{stopSmokeTime};
    if (ParticleSystem* smoke = smokeParticles.Get()) smoke->Stop();
    co_await WaitForSeconds{destroyTimer};
    Destroy(gameObject());
}

// throwForce is registered too, but Awake replaces whatever value it held.
EMBERLINE_REGISTER(GrenadeScript, platform::Behaviour) {
    t.Field("grenadeTimer", &GrenadeScript::grenadeTimer)
        .Field("explosionMetalTemplate", &GrenadeScript::explosionMetalTemplate)
        .Field("explosionConcreteTemplate", &GrenadeScript::explosionConcreteTemplate)
        .Field("explosionDirtTemplate", &GrenadeScript::explosionDirtTemplate)
        .Field("explosionWoodTemplate", &GrenadeScript::explosionWoodTemplate)
        .Field("explosionEnemyTemplate", &GrenadeScript::explosionEnemyTemplate)
        .Field("metalImpactStaticTag", &GrenadeScript::metalImpactStaticTag)
        .Field("metalImpactTag", &GrenadeScript::metalImpactTag)
        .Field("woodImpactStaticTag", &GrenadeScript::woodImpactStaticTag)
        .Field("woodImpactTag", &GrenadeScript::woodImpactTag)
        .Field("concreteImpactStaticTag", &GrenadeScript::concreteImpactStaticTag)
        .Field("concreteImpactTag", &GrenadeScript::concreteImpactTag)
        .Field("dirtImpactStaticTag", &GrenadeScript::dirtImpactStaticTag)
        .Field("dirtImpactTag", &GrenadeScript::dirtImpactTag)
        .Field("enemyImpactTag", &GrenadeScript::enemyImpactTag)
        .Field("radius", &GrenadeScript::radius)
        .Field("power", &GrenadeScript::power)
        .Field("damage", &GrenadeScript::damage)
        .Field("minimumForce", &GrenadeScript::minimumForce)
        .Field("maximumForce", &GrenadeScript::maximumForce)
        .Field("throwForce", &GrenadeScript::throwForce)
        .Field("isSmokeGrenade", &GrenadeScript::isSmokeGrenade)
        .Field("startSmokeTime", &GrenadeScript::startSmokeTime)
        .Field("stopSmokeTime", &GrenadeScript::stopSmokeTime)
        .Field("destroyTimer", &GrenadeScript::destroyTimer)
        .Field("smokeParticles", &GrenadeScript::smokeParticles)
        .Field("isFlashbang", &GrenadeScript::isFlashbang)
        .Field("audioSource", &GrenadeScript::audioSource)
        .Field("groundTag", &GrenadeScript::groundTag)
        .Field("damageManager", &GrenadeScript::damageManager)
        .Field("impactConcreteSound", &GrenadeScript::impactConcreteSound)
        .Field("impactWoodSound", &GrenadeScript::impactWoodSound)
        .Field("impactDirtSound", &GrenadeScript::impactDirtSound);
}

}  // namespace game
