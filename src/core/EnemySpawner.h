#pragma once
// A box-shaped spawn area of a combat level. While the gameplay controller
// has it switched on it brings pooled zombies of its kind into play: one at
// a time, every timeSpawn seconds, on the ground at a random spot of its box,
// and only while fewer zombies of its kind are alive than the wave still has
// to kill. Zombies are never created during play: the pool is scene data and
// spawning is activation plus a restart. A corpse goes back to the pool once
// nobody sees it; one that has lain in view for a long while is taken back
// when the spawner draws it, so corpses the player keeps looking at never
// hold up the rest of a wave.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider;
}

namespace game {

class GameplayManager;

class EnemySpawner : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::GameObject>> enemyObjects;  // the pool: zombies of this kind, inactive
    bool onActive = true;                                           // switched by the gameplay controller
    float timeSpawn = 3;                                            // seconds between two spawns
    float timeDelay = 0;                                            // extra wait before the first spawn only
    int spawnLevel = 1;                                             // the zombie kind, 1 … 3
    int maxObject = 10;                                             // cap on this spawner's zombies in play at once
    bool isTutorial = false;                                        // also works in the main tutorial's wave
    int indexSpawn = 0;                                             // pool index of the next zombie
    int objectsNumber = 0;                                          // zombies of spawnList in play
    float timetemp = 0;                                             // game time of the last spawn
    std::vector<platform::Ref<platform::GameObject>> spawnList;     // every zombie it has activated, each once
    platform::Ref<platform::GameObject> player;
    platform::Ref<platform::Collider> colliderSpawn;
    platform::Ref<GameplayManager> gameManager;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Living zombies of a kind: active, tagged "Enemy", with health, not dead.
    int CheckZombieCount(int zombieLevel) const;

    // Seconds a corpse lies in view before the spawner may take it back.
    static constexpr float kCorpseReuseSeconds = 20.0f;

private:
    void Spawn();
};

}  // namespace game
