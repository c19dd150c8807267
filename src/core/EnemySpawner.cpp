/*
 * Brings pooled enemies into play one at a time. Each frame Update recounts the active ones and
 * walks through a chain of early exits (pool index, cap, timer, player, remaining quota), and
 * Spawn runs only when all of them pass. Spawn relies on those checks, since it indexes the pool
 * without testing the range again. The index is drawn ahead, in Start and at the end of each
 * Spawn, so Update can examine the entry before it is used.
 */
#include "core/EnemySpawner.h"

#include <algorithm>
#include <cmath>

#include "combat/DamageManager.h"
#include "core/GameplayManager.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace game {

EMBERLINE_REQUIRE(kSpawnerNeedsPlayer, "*", Tag, "Player", "EnemySpawner");

namespace {
constexpr float kGroundRay = 1000.0f;
}

void EnemySpawner::Awake() {
    gameManager = FindObjectOfType<GameplayManager>();
    player = GameObject::FindWithTag("Player");
    colliderSpawn = GetComponent<Collider>();
}

void EnemySpawner::Start() {
    indexSpawn = Random::Range(0, static_cast<int>(enemyObjects.size()));
    timetemp = Time::time();
    spawnList.reserve(enemyObjects.size());  // each pooled zombie is listed once
}

void EnemySpawner::Update() {
    if (!onActive) return;
    objectsNumber = 0;
    for (const auto& spawned : spawnList)
        if (const GameObject* o = spawned.Get(); o && o->activeSelf()) ++objectsNumber;

    if (indexSpawn < 0 || static_cast<size_t>(indexSpawn) >= enemyObjects.size() || !enemyObjects[indexSpawn]) return;
    if (objectsNumber >= maxObject) return;
    // The delay counts once because Spawn zeroes it: with timetemp 10, timeSpawn 3 and timeDelay 5
    // the first spawn comes after 18, and later ones need just over 3 more seconds.
    if (!(Time::time() > timetemp + timeSpawn + timeDelay)) return;
    const GameObject* p = player.Get();
    const GameObject* area = colliderSpawn ? colliderSpawn->gameObject() : gameObject();
    if (!p || !(Distance(p->transform()->position(), area->transform()->position()) > 0)) return;
    const GameplayManager* gm = gameManager.Get();
    const size_t kind = static_cast<size_t>(spawnLevel - 1);
    if (!gm || spawnLevel < 1 || kind >= gm->zombiesCount.size()) return;
    // The quota is what is left to kill, so with 2 remaining and 2 alive nothing more comes.
    if (!(CheckZombieCount(spawnLevel) < gm->zombiesCount[kind])) return;
    Spawn();
}

// Looks at every awakened DamageManager, not just spawnList, so spawners of the same kind share
// one quota.
int EnemySpawner::CheckZombieCount(int zombieLevel) const {
    int living = 0;
    for (const DamageManager* d : DamageManager::Awakened()) {
        const GameObject* o = d->gameObject();
        if (o->activeInHierarchy() && !o->IsPendingDestroy() && o->CompareTag("Enemy") && !d->isDead &&
            d->zombieLevel == zombieLevel)
            ++living;
    }
    return living;
}

void EnemySpawner::Spawn() {
    // The timer restarts even if the drawn zombie turns out to be busy; the next try then waits a
    // full timeSpawn.
    timetemp = Time::time();
    timeDelay = 0;

    // Whole-metre offsets inside the box; the far edge is never taken.
    const Vec3 scale = transform()->localScale();
    // The cast drops the fraction: a scale of 9 gives 4, hence offsets from -4 to 3.
    const int halfX = static_cast<int>(scale.x / 2);
    const int halfZ = static_cast<int>(scale.z / 2);
    const int x = Random::Range(-halfX, halfX);
    const int z = Random::Range(-halfZ, halfZ);
    const Vec3 point = transform()->position() + Vec3{static_cast<float>(x), 0, static_cast<float>(z)};
    RaycastHit hit;
    const Vec3 spawnPoint =
        Physics::Raycast(point, Vec3::Down(), hit, kGroundRay, Physics::kDefaultRaycastLayers) ? hit.point : point;

    // Overrides the drawn index after Update's check; 0 is still in range because that check rules
    // out an empty pool.
    if (spawnLevel == 3 && gameManager && gameManager->currentWave == 3) indexSpawn = 0;

    GameObject* zombie = enemyObjects[static_cast<size_t>(indexSpawn)].Get();
    if (zombie && zombie->activeSelf()) {
        // A corpse the player has kept in view this long is cleared away: a
        // wave whose pool lay dead in sight would never bring its last zombies.
        const DamageManager* health = zombie->GetComponent<DamageManager>();
        // Deactivating the corpse here lets the next block reuse it within the same call.
        if (health && health->isDead && health->SecondsDead() >= kCorpseReuseSeconds) zombie->SetActive(false);
    }
    if (zombie && !zombie->activeSelf()) {
        // World position: pools may sit under a level root that is not at the origin.
        zombie->transform()->SetPosition(spawnPoint);
        zombie->SetActive(true);
        if (DamageManager* health = zombie->GetComponent<DamageManager>()) health->RestartZombie();
        // Listed once: the cap counts zombies in play, not how often each came.
        if (std::find(spawnList.begin(), spawnList.end(), zombie) == spawnList.end()) spawnList.emplace_back(zombie);
    }
    indexSpawn = Random::Range(0, static_cast<int>(enemyObjects.size()));
}

// The references that Awake looks up are not registered here.
EMBERLINE_REGISTER(EnemySpawner, platform::Behaviour) {
    t.Field("enemyObjects", &EnemySpawner::enemyObjects)
        .Field("onActive", &EnemySpawner::onActive)
        .Field("timeSpawn", &EnemySpawner::timeSpawn)
        .Field("timeDelay", &EnemySpawner::timeDelay)
        .Field("spawnLevel", &EnemySpawner::spawnLevel)
        .Field("maxObject", &EnemySpawner::maxObject)
        .Field("isTutorial", &EnemySpawner::isTutorial)
        .Field("indexSpawn", &EnemySpawner::indexSpawn)
        .Field("objectsNumber", &EnemySpawner::objectsNumber)
        .Field("timetemp", &EnemySpawner::timetemp)
        .Field("spawnList", &EnemySpawner::spawnList)
        .Method("CheckZombieCount", &EnemySpawner::CheckZombieCount);
}

}  // namespace game
