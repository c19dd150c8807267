#pragma once
// A zombie wandering behind the main menu: now and then it picks a point
// near itself and shambles, walks or runs there (its type decides which
// paces it knows), stands about in between, and moans.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace platform

namespace game {

class MenuDamageManager;
class RagdollZombie;

class MenuZombieAI : public platform::Behaviour {
public:
    platform::Vec3 targetPosition{};
    int zombieType = 0;
    float animationSpeed = 1;
    std::vector<std::string> moanSound;
    std::vector<std::string> footstepSound;  // the walk's animation events step with these
    platform::Ref<platform::AudioSource> feetAudioSource;
    int timethink = 0;  // frames until the next decision
    int timeSound = 0;  // frames until the next moan
    int state = 0;      // 0 idle, 1…3 moving faster and faster, 5 at the agent's own pace
    int tmpState = -1;  // the state last applied to animation and agent
    float remainingDistance = 0;
    platform::Ref<platform::Animator> _anim;
    platform::Ref<platform::NavMeshAgent> _agent;
    platform::Ref<MenuDamageManager> damageManagerZombie;
    platform::Ref<platform::AudioSource> mainAudioSource;
    platform::Ref<RagdollZombie> ragdollZombie;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FootstepSound();  // animation event: a foot falls

    // A random state among those of the type; `idle` false leaves out standing.
    static int ZombieState(int typeOfZombie, bool idle);

private:
    void ApplyState();
    void PickTarget();
    void ResetState();
    int speedId_ = -1;
    int attackId_ = -1;
};

}  // namespace game
