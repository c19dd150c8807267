#pragma once
// One zombie's mind. It wanders while the player is far, hunts the player
// once he comes within findRadius or the zombie is hit, walks, runs or
// crawls to him on the navmesh, attacks him or the planks nailed across a
// window or door, eats him when he is dead, and — for two special kinds —
// irradiates him (kind 10) or throws clods of dirt that blind the screen
// (kind 12). The blows land from animation events (ZombieHit and friends),
// so the attack rhythm comes from the zombie graph, not from timers here.
//
// States: 0 idle, 1 walk, 2 run, 3 fast run, 4 attack, 5 crawl, 6 eat the
// dead player, 7 throw dirt.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class AudioSource;
class DamageIndicator;
class FilmGrain;
class NavMeshAgent;
class WidgetGroup;
}  // namespace platform

namespace game {

class TutorialManager;

class DamageManager;
class DirtObject;
class GameplayManager;
class PlankDamage;
class PlankPlace;
class RagdollZombie;

class SmartZombieAI : public platform::Behaviour {
public:
    platform::Vec3 targetPosition;  // the player, or a wander point
    float findRadius = 10;          // a wanderer notices the player this close
    float attackDistance = 2;       // base reach (× distanceDelta)
    float stopDistance = 30;        // a hunter loses interest this far away
    float damage = 5;               // base blow
    int zombieType = 0;             // 0–3 and 10–12; 10 radiates, 12 throws dirt
    float animationSpeed = 1;
    std::vector<std::string> moanSound;
    std::vector<std::string> attackSound;
    float damageRadiation = 2;
    platform::Ref<platform::AudioSource> geigerAudioSource;  // kind 10
    std::vector<std::string> geigerSound;                    // one clip per distance band 0, 1, 2
    platform::Ref<platform::AudioSource> secondAudioSource;  // footsteps
    std::vector<std::string> footstepSound;
    float damageThrow = 5;
    platform::Ref<platform::GameObject> dirtObject;  // the clod template (kind 12)
    platform::Ref<platform::GameObject> rightHand;   // holds the clod
    std::vector<std::string> throwSound;
    std::vector<std::string> laughtSound;
    float сurrentDamage = 5;  // the name starts with a Cyrillic es, as saved scenes have it
    float currentDamageRadiation = 2;
    float currentDamageThrow = 5;
    int timethink = 0;  // frames to the next wander decision
    int timeSound = 0;  // frames to the next moan
    int state = 0;
    int tmpState = -1;       // the state last applied to animation and agent
    int stateAfterFind = 0;  // chase state of this approach; 0: none yet
    int geigerIndex = -1;    // distance band 0–2, −1 out of range
    int tmpGeigerIndex = -1;
    float distanceDelta = 1;  // reach multiplier: 1.2 attacking, 2 eating
    float remainingDistance = 0;
    float deathTime = 0;
    float damageTime = 0;
    float dirtTime = 0;
    float throwTime = 0;
    float tempAnimationSpeed = 1;
    bool isHumanTarget = false;  // hunting the player
    bool isDoorHit = false;      // the blow goes to a barrier
    bool isPlayerHit = true;     // false: held at a barrier with planks
    bool isAttack = false;
    bool isEating = false;
    bool isThrowing = false;  // the clod is in the hand
    bool mirrorAttack = false;
    bool offColliderAfterDeath = false;  // the corpse has been frozen
    bool isDirtScreen = false;           // the dirt overlay is fading
    bool isDirtThrow = false;            // the clod is flying
    platform::Ref<platform::GameObject> player;
    platform::Ref<platform::GameObject> newDirtObject;
    platform::Ref<PlankDamage> plankDamage;  // the plank struck last
    platform::Ref<PlankPlace> plankPlace;    // the barrier this zombie stands at
    bool needCheckPlank = false;             // inside a barrier's zone (set by the zone)
    bool needResetPlank = false;
    platform::Ref<platform::Animator> _anim;
    platform::Ref<platform::NavMeshAgent> _agent;
    platform::Ref<DamageManager> damageManagerZombie;
    platform::Ref<DamageManager> damageManagerPlayer;
    platform::Ref<platform::AudioSource> mainAudioSource;
    platform::Ref<RagdollZombie> ragdollZombie;
    platform::Ref<platform::WidgetGroup> dirtScreen;
    platform::Ref<GameplayManager> gameManager;
    int barrierLayerMask = kChaseMask;
    platform::Ref<platform::FilmGrain> noise;  // the radiation grain on "MainCamera"
    platform::Vec3 playerPosition;             // where the flying clod aims

    static constexpr int kChaseMask = -65537;  // every layer but the barriers' (16)
    static constexpr int kBarrierMask = -5;    // every layer but "ignore raycast" (2)

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    // The start of a life: damages, ragdoll off, speed, state; again for a reused zombie.
    void StartStep();

    // Animation events.
    void ZombieHit();      // a blow lands
    void FootstepSound();  // a foot falls
    void CatchUpDirt();    // a clod is picked up
    void StartThrow();     // … and leaves the hand
    void EndThrow();       // the throw is over

    // The attack check in front of the zombie.
    void Fire();
    // Forgets the chase state of this approach.
    void ResetState();
    // A state from the kind's list; without idle the first entry (0) is left out.
    int ZombieState(int typeOfZombie, bool idle);
    // A wander point up to 10 m away.
    void FindSomething();

    // Seconds a zombie of a running wave wanders without finding the player
    // before it comes for him (hunting within stopDistance, else its wander
    // points lead his way).
    static constexpr float kWanderPatience = 20.0f;
    // Reads whether the graph plays the attack or the eating state.
    void AnimationCheck();
    void PlayMoan();
    // Turns (yaw only) toward `target`.
    void TurningToPoint(platform::Vec3 target, float speed);
    // The clod hit the player.
    void ClownHit();

private:
    void ApplyState();
    void Hunt();
    void Wander();
    void SeekPlayer();
    void Radiate(float distance);
    void ThrowDirt(float distance);
    void BarrierCheck();
    void UndoBarrierMode();
    bool PlayerDead() const;
    platform::Vec3 PlayerPosition() const;
    platform::Vec3 MainCameraPosition() const;
    void ShowIndicator() const;

    platform::Ref<TutorialManager> tutorialManager_;
    platform::Ref<platform::DamageIndicator> indicator_;
    float wanderSeconds_ = 0;  // game time spent wandering in a running wave since the last hunt
    platform::Ref<platform::GameObject> mainCamera_;
    platform::Ref<DirtObject> dirt_;
    int speedId_ = -1, mirrorId_ = -1, attackId_ = -1, crawlId_ = -1, eatId_ = -1, throwId_ = -1;
};

}  // namespace game
