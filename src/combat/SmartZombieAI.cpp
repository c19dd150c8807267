/*
 * Drives one zombie through a numbered `state` that is decided in one place and carried out in
 * another. Update first hands a changed state to the animator and the nav agent, then hunts or
 * wanders, which picks the state the next Update will apply. `isHumanTarget` switches between
 * hunting and wandering, while `isPlayerHit` tells whether attacks aim at the player or, when
 * false, at a boarded door. LateUpdate handles the door case after the movement logic has run.
 * Damage and the dirt throw are timed by animation events, which rely on the flags the frame logic
 * left behind.
 */
#include "combat/SmartZombieAI.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "barricades/PlankDamage.h"
#include "barricades/PlankPlace.h"
#include "combat/DamageManager.h"
#include "combat/DirtObject.h"
#include "combat/RagdollZombie.h"
#include "core/GameplayManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/fx/DamageIndicator.h"
#include "platform/fx/FilmGrain.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/WidgetGroup.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

// These three strings repeat the tag and the object names that Awake looks up, so a renamed scene
// object has to be changed in both places.
EMBERLINE_REQUIRE(kZombieNeedsPlayer, "*", Tag, "Player", "SmartZombieAI");
EMBERLINE_REQUIRE(kZombieNeedsMainCamera, "*", Object, "MainCamera", "SmartZombieAI");
EMBERLINE_REQUIRE(kZombieNeedsDirtScreen, "*", Object, "DirtScreen", "SmartZombieAI");

namespace {
constexpr float kAttackHeight = 1.75f;  // the attack check starts at head height
constexpr float kAttackRadius = 1.25f;
constexpr float kDirtHeight = 1.5f;
// Shared by three checks: the farthest throw, the length of the ray before it, and the outer edge
// of the weakest Geiger band in Radiate. Changing it moves all of them.
constexpr float kDirtRange = 15.0f;
constexpr float kClodSpeed = 20.0f;
constexpr float kBarrierRayHeight = 2.0f;
constexpr float kBarrierRayLength = 3.0f;
constexpr float kArrived = 0.2f;  // a path this short is walked

// The states each kind picks from; the first entry is always idle.
struct StateList {
    // Only the first `count` entries are valid; the rest is padding. {0, 3, 0} with a count of 2
    // therefore offers idle and state 3, and its last 0 is never drawn.
    std::array<int, 3> states;
    int count;
};
// A kind without a case here gets idle alone, so outside the tutorial it never chases. A new kind
// that should move needs its own row.
StateList StatesOf(int type) {
    switch (type) {
        case 0:
        case 2: return {{0, 1, 2}, 3};
        case 1: return {{0, 3, 0}, 2};
        case 3: return {{0, 5, 0}, 2};
        case 10: return {{0, 2, 0}, 2};
        case 11: return {{0, 1, 0}, 2};
        case 12: return {{0, 3, 0}, 2};
        default: return {{0, 0, 0}, 1};
    }
}

// The upper bound of the integer Range is exclusive, so the list size can be passed as it is. An
// empty list has to return early, because there would be no valid index to draw.
void PlayRandom(AudioSource* source, const std::vector<std::string>& clips) {
    if (!source || clips.empty()) return;
    source->PlayOneShot(clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))]);
}

// Kinds 0 and 1 mirror their attack half of the time, as Range(0, 2) gives 0 or 1; the other kinds
// never do.
bool MayMirror(int type) { return type <= 1 && Random::Range(0, 2) == 1; }
}  // namespace

// --- creation and start ------------------------------------------------------------

void SmartZombieAI::Awake() {
    gameManager = FindObjectOfType<GameplayManager>();
    tutorialManager_ = FindObjectOfType<TutorialManager>();
    _anim = GetComponent<Animator>();
    _agent = GetComponent<NavMeshAgent>();
    damageManagerZombie = GetComponent<DamageManager>();
    mainAudioSource = GetComponent<AudioSource>();
    ragdollZombie = GetComponent<RagdollZombie>();
    player = GameObject::FindWithTag("Player");
    damageManagerPlayer = player ? player->GetComponent<DamageManager>() : nullptr;
    mainCamera_ = FindAnyByName("MainCamera");
    noise = mainCamera_ ? mainCamera_->GetComponent<FilmGrain>() : nullptr;
    indicator_ = FindObjectOfType<DamageIndicator>();
    // Only kind 12 throws dirt, so other kinds leave the clod and the screen references unset. One
    // clod is made here and reused for each throw: it stays inactive until CatchUpDirt shows it,
    // and ThrowDirt hides it again after the flight.
    if (zombieType == 12) {
        GameObject* screen = FindAnyByName("DirtScreen");
        dirtScreen = screen ? screen->GetComponent<WidgetGroup>() : nullptr;
        if (GameObject* clod = dirtObject.Get()) {
            const Transform* hand = rightHand ? rightHand->transform() : transform();
            GameObject* copy = Instantiate(*clod, hand->position(), hand->rotation());
            if (copy) {
                copy->SetActive(false);
                dirt_ = copy->GetComponent<DirtObject>();
            }
            newDirtObject = copy;
            // The hand holds the clod from each catch to its throw: room for
            // it now, so throwing in play never grows the hand's child list.
            if (copy && rightHand) rightHand->transform()->ReserveChildren(rightHand->transform()->childCount() + 1);
        }
    }
    // The parameter names are resolved once, and later calls use the ids. Without an animator the
    // ids are not filled, which is why each use of them first checks the animator.
    if (Animator* a = _anim.Get()) {
        speedId_ = a->ParameterId("Speed");
        mirrorId_ = a->ParameterId("MirrorAttack");
        attackId_ = a->ParameterId("Attack");
        crawlId_ = a->ParameterId("Crawl");
        eatId_ = a->ParameterId("Eat");
        throwId_ = a->ParameterId("Throw");
    }
}

void SmartZombieAI::Start() { StartStep(); }

// Prepares the zombie for a life: scaled damage, animated body, a fresh animation speed and
// cleared timers. The level's factor multiplies the general one, so a damage of 10 with factors
// 1.5 and 2 becomes 30. A level index outside the list leaves only the general factor.
void SmartZombieAI::StartStep() {
    isPlayerHit = true;
    needCheckPlank = false;
    needResetPlank = true;
    float multiplier = 1;
    if (const GameplayManager* gm = gameManager.Get()) {
        multiplier = gm->damageMultiplier;
        if (gm->currentLevel >= 0 && static_cast<size_t>(gm->currentLevel) < gm->levels.size())
            multiplier *= gm->levels[static_cast<size_t>(gm->currentLevel)].levelDamageMultiplier;
    }
    сurrentDamage = damage * multiplier;
    currentDamageRadiation = damageRadiation * multiplier;
    currentDamageThrow = damageThrow * multiplier;
    // The bones must be collected first, since RagdollDisable works on the references that
    // InitializeBones fills.
    if (RagdollZombie* r = ragdollZombie.Get()) {
        r->InitializeBones();
        r->RagdollDisable();
    }
    if (zombieType == 1)
        tempAnimationSpeed = animationSpeed + Random::Range(-0.1f, 0.2f);
    else if (zombieType <= 9)
        tempAnimationSpeed = animationSpeed + Random::Range(-0.1f, 0.3f);
    else
        tempAnimationSpeed = animationSpeed;
    if (NavMeshAgent* agent = _agent.Get()) agent->updatePosition = true;
    if (Animator* a = _anim.Get()) a->speed = tempAnimationSpeed;
    // `tmpState` must differ from `state` here; that difference makes the first Update call
    // ApplyState and put the animator and agent into idle.
    state = 0;
    tmpState = -1;
    deathTime = 0;
    wanderSeconds_ = 0;
    // Every death freezes its own corpse, also the second one of a pooled zombie.
    offColliderAfterDeath = false;
    ResetState();
    timeSound = Random::Range(100, 1500);
    mirrorAttack = MayMirror(zombieType);
}

// --- every frame -------------------------------------------------------------------

void SmartZombieAI::Update() {
    const float dt = Time::deltaTime();
    // A dead zombie does nothing below this block. Its ragdoll gets a little over 5 seconds to
    // settle, then is frozen once: colliders go off and the bones become kinematic, so they don't
    // drop through the floor without colliders. `offColliderAfterDeath` keeps this from being
    // repeated every frame.
    if (const DamageManager* self = damageManagerZombie.Get(); self && self->isDead) {
        if (deathTime > 5 && !offColliderAfterDeath) {
            if (RagdollZombie* r = ragdollZombie.Get()) {
                r->SetColliderBones(false);
                r->SetKinematicBones(true);
            }
            offColliderAfterDeath = true;
        } else {
            deathTime += dt;
        }
        // The grain sits on the main camera, which all zombies share. Switching it off only when
        // this zombie has a Geiger source keeps other corpses from clearing the effect of a living
        // one.
        if (AudioSource* geiger = geigerAudioSource.Get()) {
            geiger->Stop();
            if (FilmGrain* n = noise.Get()) n->SetEnabled(false);
        }
        return;
    }
    if (state != tmpState) ApplyState();
    if (isThrowing) TurningToPoint(PlayerPosition(), 5);
    if (isHumanTarget)
        Hunt();
    else
        Wander();
    NavMeshAgent* agent = _agent.Get();
    // This must come after ApplyState, which may just have written a walking speed. In barrier
    // mode the zombie has to stand at the door.
    if (!isPlayerHit && agent) agent->speed = 0;
    // Runs last, so it overrides the state chosen above when the path is used up. Code that picks
    // a moving state must therefore also leave `remainingDistance` above `kArrived`, as SeekPlayer
    // and Fire do.
    if (remainingDistance <= kArrived) state = 0;
}

// Runs once per state change, because it ends by copying `state` to `tmpState`; otherwise the
// triggers would be set again every frame. State 0 stands, 1 to 3 move at rising pace, 4 attacks,
// 5 crawls, 6 eats and 7 throws. States 0 to 3 also clear the attack trigger, so that a blow still
// pending does not start after the zombie has moved on.
void SmartZombieAI::ApplyState() {
    Animator* a = _anim.Get();
    NavMeshAgent* agent = _agent.Get();
    auto speed = [&](float v) {
        if (a) a->SetFloat(speedId_, v);
    };
    auto stop = [&](bool stopped) {
        if (agent) agent->isStopped = stopped;
    };
    switch (state) {
        case 0:
            if (a) a->ResetTrigger(attackId_);
            speed(0);
            stop(true);
            break;
        case 1:
            if (a) a->ResetTrigger(attackId_);
            speed(1.1f);
            tempAnimationSpeed = animationSpeed + Random::Range(0.1f, 0.4f);
            stop(false);
            break;
        case 2:
            if (a) a->ResetTrigger(attackId_);
            speed(2.1f);
            stop(false);
            break;
        case 3:
            if (a) a->ResetTrigger(attackId_);
            speed(3.1f);
            stop(false);
            break;
        case 4:
            if (a) {
                a->SetBool(mirrorId_, mirrorAttack);
                a->SetTrigger(attackId_);
            }
            speed(1);
            stop(true);
            break;
        case 5:
            // A crawler chases on its belly: it keeps moving.
            if (a) a->SetTrigger(crawlId_);
            speed(2);
            stop(false);
            break;
        case 6:
            if (a) a->SetTrigger(eatId_);
            speed(1);
            stop(true);
            break;
        case 7:
            if (a) a->SetTrigger(throwId_);
            speed(1);
            stop(true);
            break;
        default: break;
    }
    if (agent) {
        const float animSpeed = a ? a->GetFloat(speedId_) : 0.0f;
        // The agent's speed follows the animator's Speed value, so feet and ground movement stay
        // related. In state 3 with a `tempAnimationSpeed` of 1.2 it is 3.1 - 0.5 + 1.2 - 1 = 2.8.
        // Kind 10 is half a unit slower.
        float s = animSpeed - 0.5f + tempAnimationSpeed - 1;
        if (zombieType == 10) s -= 0.5f;
        agent->speed = s;
    }
    tmpState = state;
}

// Chases until the path is shorter than the attack border, then turns to the player and lets Fire
// decide. Radiate and ThrowDirt run only from here, so their timers stand still while the zombie
// wanders.
void SmartZombieAI::Hunt() {
    wanderSeconds_ = 0;
    NavMeshAgent* agent = _agent.Get();
    const Vec3 playerPos = PlayerPosition();
    const float d = Distance(transform()->position(), playerPos);
    // Too far: the hunt ends, though this frame still hunts.
    if (d >= stopDistance) isHumanTarget = false;
    if (zombieType == 10) Radiate(d);
    if (zombieType == 12) ThrowDirt(d);

    targetPosition = playerPos;
    if (agent) {
        agent->SetDestination(targetPosition);
        // A zero from the agent is not taken over and the last positive length stays. Taken as an
        // arrival, it would make the end of Update set the zombie to idle.
        if (const float r = agent->remainingDistance(); r > 0) remainingDistance = r;
    }
    // In barrier mode the destination is kept up to date, but the choice of state is left to
    // BarrierCheck and its call of Fire.
    if (!isPlayerHit) return;
    // Fire widens this border through `distanceDelta`: with an `attackDistance` of 2, an attack
    // moves it to 2.4 and eating to 4. A player who shifts slightly thus does not break off the
    // attack. While a throw runs, `stateAfterFind` still holds the chase state and `state` is 7,
    // so the choice below is skipped and the throw goes on.
    if (remainingDistance > attackDistance * distanceDelta) {
        // The chase state is chosen once per approach; a hunter that stands
        // (it arrived somewhere while it wandered, or lost the hunt and took
        // it up again) takes it up anew, or it would stand for good.
        if (stateAfterFind == 0 || state == 0) {
            mirrorAttack = MayMirror(zombieType);
            state = stateAfterFind = ZombieState(zombieType, false);
        }
        if (!isThrowing) PlayMoan();
        if (agent) agent->SetDestination(targetPosition);
    } else {
        // Acts only on the first frame within reach, when it drops the chase state and the path.
        // After that `stateAfterFind` is 0 and the call returns at once, which lets the attack
        // state set by Fire survive from frame to frame.
        ResetState();
        if (remainingDistance > stopDistance) {
            isHumanTarget = false;
        } else {
            TurningToPoint(targetPosition, 2);
            isPlayerHit = true;
            Fire();
        }
    }
}

// Strolls between random points until the player is near enough to hunt. A hunt decided here
// begins with the next Update; the rest of this frame still wanders.
void SmartZombieAI::Wander() {
    NavMeshAgent* agent = _agent.Get();
    const float d = Distance(transform()->position(), PlayerPosition());
    // The test for `player` is needed because PlayerPosition falls back to the zombie's own
    // position. The distance would then be 0, and the zombie would hunt nobody.
    if (d <= findRadius && player) isHumanTarget = true;
    // A zombie of a running wave that has wandered long without finding the
    // player comes for him: on a big level a random walk from a far spawn
    // area might take the rest of the game to come within findRadius (or
    // stand it at a wall the player is further than that behind), and the
    // wave cannot end before it dies. Within stopDistance it hunts him along
    // the navmesh; further away its wander points lead his way.
    if (const GameplayManager* gm = gameManager.Get(); gm && gm->isWave && player) wanderSeconds_ += Time::deltaTime();
    const bool impatient = wanderSeconds_ >= kWanderPatience;
    if (impatient && d < stopDistance) isHumanTarget = true;
    if (impatient && remainingDistance <= kArrived) timethink = 0;
    // `timethink` counts frames, not seconds. A draw of 500 to 999 lasts about 8 to 17 seconds at
    // 60 frames per second, and a lower frame rate stretches it.
    if (timethink < 1) {
        timethink = Random::Range(500, 1000);
        if (impatient) {
            SeekPlayer();
        } else {
            FindSomething();
            state = ZombieState(zombieType, true);
        }
    } else {
        timethink -= 1;
    }
    if (agent) {
        if (const float r = agent->remainingDistance(); r > 0) remainingDistance = r;
        if (state < 1)
            agent->ResetPath();
        else
            agent->SetDestination(targetPosition);
    }
    PlayMoan();
}

// The Geiger counter: the closer the player, the higher the band, the
// louder the clicks, the stronger the grain and the harder the hit every 2 s.
void SmartZombieAI::Radiate(float d) {
    // Band 2 is below 5 units, band 1 below 10, band 0 below 15, and -1 means out of range. The
    // band is added to the damage: at 3 units with a `currentDamageRadiation` of 4, each hit takes
    // 6.
    const int band = d < 5 ? 2 : d < 10 ? 1 : d < kDirtRange ? 0 : -1;
    geigerIndex = band;
    if (band >= 0) {
        if (damageTime >= 2) {
            if (DamageManager* p = damageManagerPlayer.Get())
                p->ApplyDamage(static_cast<float>(band) + currentDamageRadiation);
            ShowIndicator();
            damageTime = 0;
        } else {
            damageTime += Time::deltaTime();
        }
    }
    // Sound and grain change only when the band does; calling Play every frame would keep
    // restarting the clip. The grain intensity is 0.2, 0.4 or 0.6 for bands 0 to 2.
    if (band == tmpGeigerIndex) return;
    tmpGeigerIndex = band;
    AudioSource* geiger = geigerAudioSource.Get();
    FilmGrain* n = noise.Get();
    if (band < 0) {
        if (geiger) geiger->Stop();
        if (n) n->SetEnabled(false);
        return;
    }
    if (n) {
        n->SetEnabled(true);
        n->intensity = 0.2f + 0.2f * static_cast<float>(band);
    }
    if (geiger && static_cast<size_t>(band) < geigerSound.size()) {
        geiger->clip = geigerSound[static_cast<size_t>(band)];
        geiger->Play();
    }
}

// The dirt thrower picks up a clod when the player is 5 … 15 m away and in
// sight, throws it where the camera was, and the clod blinds the screen.
void SmartZombieAI::ThrowDirt(float d) {
    const float dt = Time::deltaTime();
    // `dirtTime` grows only in the else branch. Once it has passed 5 seconds it stays there while
    // the player is in range, and the ray is tried each frame until it hits something and the
    // throw starts.
    if (d >= 5 && d < kDirtRange && dirtTime > 5) {
        const Vec3 origin = transform()->position() + Vec3::Up() * kDirtHeight;
        if (Physics::Raycast(origin, transform()->forward(), kDirtRange, barrierLayerMask)) {
            state = 7;
            dirtTime = 0;
        }
    } else {
        dirtTime += dt;
    }

    GameObject* clod = newDirtObject.Get();
    if (isDirtThrow && clod) {
        Transform* t = clod->transform();
        if (t->parent()) t->SetParent(nullptr, true);
        // The aim point is taken once, on the first frame of the flight, so the clod does not
        // follow a player who steps aside. At 20 units per second a throw of 15 units takes 0.75
        // seconds.
        if (throwTime == 0) {
            playerPosition = MainCameraPosition();
            t->SetPosition(MoveTowards(t->position(), playerPosition, kClodSpeed * dt));
        } else {
            t->SetPosition(MoveTowards(t->position(), playerPosition, kClodSpeed * dt));
        }
        // Setting `throwTime` to 5 marks the flight as over, since anything from 3 seconds on
        // hides the clod and ends the throw. The same limit stops a clod that never arrives. A hit
        // on the player below uses the same value, and the clod then goes on the next pass.
        if (Distance(t->position(), playerPosition) < 1e-3f) throwTime = 5;
        throwTime += dt;
        if (throwTime >= 3) {
            clod->SetActive(false);
            throwTime = 0;
            isDirtThrow = false;
        }
    }
    if (DirtObject* hit = dirt_.Get(); hit && hit->isCollision) {
        hit->isCollision = false;
        ClownHit();
        throwTime = 5;
    }
    if (isDirtScreen) {
        if (WidgetGroup* screen = dirtScreen.Get()) {
            // ClownHit sets the alpha to 1, so the dirt takes 4 seconds to clear.
            screen->SetAlpha(screen->alpha() - 0.25f * dt);
            if (screen->alpha() <= 0) isDirtScreen = false;
        } else {
            isDirtScreen = false;
        }
    }
}

// --- barriers, after every frame's update --------------------------------------------

void SmartZombieAI::LateUpdate() { BarrierCheck(); }

// While `needCheckPlank` is set, this asks the barrier whether boards are left. With boards and a
// door in front, attacks switch to the door; once the boards are gone, the zombie returns to the
// chase and the check ends. `needResetPlank` makes the return happen once. StartStep sets it too,
// so the first LateUpdate of a life already puts the chase mask in place.
void SmartZombieAI::BarrierCheck() {
    if (const DamageManager* self = damageManagerZombie.Get(); self && self->isDead) return;
    if (needCheckPlank) {
        PlankPlace* place = plankPlace.Get();
        if (place) place->CheckPlank();
        if (place && place->hasPlank) {
            RaycastHit hit;
            const Vec3 origin = transform()->position() + Vec3::Up() * kBarrierRayHeight;
            if (Physics::Raycast(origin, transform()->forward(), hit, kBarrierRayLength,
                                 Physics::kDefaultRaycastLayers) &&
                hit.gameObject()->CompareTag("Door")) {
                isPlayerHit = false;
                barrierLayerMask = kBarrierMask;
                Fire();
            } else if (!isPlayerHit) {
                // No longer facing the barrier: held still at it, the zombie
                // would stand there for good.
                UndoBarrierMode();
            }
            // Must follow the branches above, because UndoBarrierMode clears the flag. While
            // boards remain, a later undo has to stay possible.
            needResetPlank = true;
        } else {
            if (needResetPlank) UndoBarrierMode();
            needCheckPlank = false;
        }
    } else if (needResetPlank) {
        UndoBarrierMode();
    }
}

void SmartZombieAI::UndoBarrierMode() {
    isPlayerHit = true;
    barrierLayerMask = kChaseMask;
    ResetState();
    needResetPlank = false;
}

// --- the attack check ---------------------------------------------------------------

void SmartZombieAI::Fire() {
    const Vec3 origin = transform()->position() + Vec3::Up() * kAttackHeight;
    const Vec3 forward = transform()->forward();
    const float reach = attackDistance * distanceDelta * 2;
    AnimationCheck();
    RaycastHit hit;
    NavMeshAgent* agent = _agent.Get();
    if (isPlayerHit) {
        if (!Physics::SphereCast(origin, kAttackRadius, forward, hit, reach, barrierLayerMask)) {
            ResetState();
            if (agent) agent->SetDestination(targetPosition);
            return;
        }
        if (!hit.gameObject()->CompareTag("Player")) return;
        isDoorHit = false;
        // A dead player is eaten instead of attacked. The attack choice further down skips dead
        // players, so it does not overwrite this state.
        if (PlayerDead() && !isEating) {
            state = 6;
            distanceDelta = 2;
        }
    } else {
        // The ray starts at head height: a head leaning into the walk would
        // hide the door, so the zombie's own body is looked through.
        static std::vector<RaycastHit> hits;  // reused: the check runs every frame in barrier mode
        Physics::RaycastAll(origin, forward, hits, reach, barrierLayerMask);
        auto own = [this](const RaycastHit& h) { return h.gameObject()->transform()->IsChildOf(transform()); };
        const auto first = std::find_if_not(hits.begin(), hits.end(), own);
        if (first == hits.end()) {
            ResetState();
            if (agent) agent->SetDestination(targetPosition);
            return;
        }
        hit = *first;
        if (!hit.gameObject()->CompareTag("Door")) return;
        isDoorHit = true;
    }
    if (!PlayerDead() && !isAttack) {
        state = 4;
        distanceDelta = 1.2f;
    }
    // Puts the distance exactly on Hunt's border, which counts as within reach. It also replaces a
    // very short path length that would make the end of Update cancel the attack.
    remainingDistance = attackDistance * distanceDelta;
}

// Without a chase state in `stateAfterFind` this does nothing, so repeated calls can't wipe an
// attack or a wander state. Otherwise it goes to idle, drops the path and leaves barrier mode.
// Zeroing `timethink` makes a wandering zombie choose a new goal at once.
void SmartZombieAI::ResetState() {
    if (stateAfterFind <= 0) return;
    state = 0;
    stateAfterFind = 0;
    timethink = 0;
    isPlayerHit = true;
    if (NavMeshAgent* agent = _agent.Get()) agent->ResetPath();
}

// With `idle` true the draw may include standing still; otherwise it starts at the second entry.
// Kind 0 gets 0, 1 or 2 while wandering but only 1 or 2 in a chase. During the tutorial every kind
// gets state 2.
int SmartZombieAI::ZombieState(int typeOfZombie, bool idle) {
    if (tutorialManager_ && tutorialManager_->IsTutorial()) return 2;
    const StateList list = StatesOf(typeOfZombie);
    const int first = idle ? 0 : 1;
    // A kind without a chase state stays idle instead of picking from nothing.
    if (list.count <= first) return 0;
    return list.states[static_cast<size_t>(Random::Range(first, list.count))];
}

void SmartZombieAI::FindSomething() {
    // These are whole numbers from -10 to 9, as the integer Range leaves out its upper bound.
    const float a = static_cast<float>(Random::Range(-10, 10));
    const float b = static_cast<float>(Random::Range(-10, 10));
    targetPosition = transform()->position() + Vec3{a, 0, b};
}

// A wander point up to 10 m on the way to the player, and a state that moves.
void SmartZombieAI::SeekPlayer() {
    constexpr float kStep = 10.0f, kJitter = 2.0f;
    const Vec3 own = transform()->position();
    Vec3 to = PlayerPosition() - own;
    to.y = 0;
    const float length = to.Length();
    // The step is cut to 10 units: with the player 40 away the vector is scaled by 0.25, with 6
    // away it is used in full. The length test avoids dividing by zero when both stand on the same
    // spot.
    const Vec3 step = length > 1e-3f ? to * (std::min(kStep, length) / length) : Vec3{};
    targetPosition = own + step + Vec3{Random::Range(-kJitter, kJitter), 0, Random::Range(-kJitter, kJitter)};
    state = ZombieState(zombieType, false);
    // The walk starts now: the last arrival must not stop it at the end of this frame.
    remainingDistance = Distance(own, targetPosition);
}

// The two names must match the states of the animation graph. Without an animator both flags are
// false.
void SmartZombieAI::AnimationCheck() {
    const Animator* a = _anim.Get();
    isAttack = a && a->IsName("Zombie_Attack");
    isEating = a && a->IsName("Zombie_Eat");
}

void SmartZombieAI::PlayMoan() {
    // `timeSound` counts calls, and Hunt and Wander make at most one per frame, so the pause
    // between moans depends on the frame rate.
    if (timeSound <= 0) {
        timeSound = Random::Range(500, 2000);
        PlayRandom(mainAudioSource.Get(), moanSound);
    } else {
        timeSound -= 1;
    }
}

void SmartZombieAI::TurningToPoint(Vec3 target, float speed) {
    Transform* t = transform();
    const Vec3 to = target - t->position();
    if (to.SqrLength() < 1e-8f) return;
    // Dropping x and z and scaling y and w back to length 1 leaves only the turn about the
    // vertical axis, so the zombie does not tilt towards a higher or lower target. The two early
    // returns cover a target at its own position and a rotation with no such part left.
    Quat look = Quat::LookRotation(to);
    look.x = 0;
    look.z = 0;
    const float len = std::sqrt(look.y * look.y + look.w * look.w);
    if (len < 1e-6f) return;
    look.y /= len;
    look.w /= len;
    t->SetRotation(Quat::Slerp(t->rotation(), look, Time::deltaTime() * speed));
}

// --- animation events -------------------------------------------------------------------

void SmartZombieAI::ZombieHit() {
    if (PlayerDead()) return;
    if (isDoorHit) {
        const PlankPlace* place = plankPlace.Get();
        plankDamage = place ? place->CheckPlankForDamage() : nullptr;
        if (PlankDamage* plank = plankDamage.Get()) plank->ApplyDamage(сurrentDamage);
    } else {
        if (DamageManager* p = damageManagerPlayer.Get()) p->ApplyDamage(сurrentDamage);
        ShowIndicator();
    }
    PlayRandom(mainAudioSource.Get(), attackSound);
}

void SmartZombieAI::FootstepSound() { PlayRandom(secondAudioSource.Get(), footstepSound); }

void SmartZombieAI::CatchUpDirt() {
    PlayRandom(mainAudioSource.Get(), laughtSound);
    GameObject* clod = newDirtObject.Get();
    GameObject* hand = rightHand.Get();
    if (clod && hand) {
        Transform* t = clod->transform();
        // The clod is detached, placed just below the hand and then attached keeping its world
        // pose, so it follows the hand from there. An old `isCollision` is cleared, or a touch
        // from before would count as a hit of this throw.
        t->SetParent(nullptr, false);
        t->SetPositionAndRotation(hand->transform()->position() - Vec3{0, 0.25f, 0}, Quat::Identity());
        t->SetParent(hand->transform(), true);
        clod->SetActive(true);
        if (DirtObject* d = dirt_.Get()) d->isCollision = false;
    }
    isThrowing = true;
}

void SmartZombieAI::StartThrow() { isDirtThrow = true; }

// Clearing the chase state makes Hunt choose a new one after the throw. Hunting is switched on
// again because ThrowDirt, which moves the clod, runs only from Hunt.
void SmartZombieAI::EndThrow() {
    ResetState();
    isThrowing = false;
    targetPosition = PlayerPosition();
    isHumanTarget = true;
    if (Animator* a = _anim.Get()) a->ResetTrigger(throwId_);
}

void SmartZombieAI::ClownHit() {
    PlayRandom(mainAudioSource.Get(), throwSound);
    if (DamageManager* p = damageManagerPlayer.Get()) p->ApplyDamage(currentDamageThrow);
    ShowIndicator();
    if (WidgetGroup* screen = dirtScreen.Get()) screen->SetAlpha(1);
    isDirtScreen = true;
}

// The fade runs in ThrowDirt, which a disabled zombie no longer reaches, so its dirt would stay on
// the screen. The flag keeps other zombies from wiping dirt that isn't theirs.
void SmartZombieAI::OnDisable() {
    if (isDirtScreen)
        if (WidgetGroup* screen = dirtScreen.Get()) screen->SetAlpha(0);
}

// --- helpers -------------------------------------------------------------------------------

bool SmartZombieAI::PlayerDead() const {
    const DamageManager* p = damageManagerPlayer.Get();
    return p && p->currentHP <= 0;
}

// Without a player this returns the zombie's own position, so distances become 0 and turning does
// nothing. Callers that act on nearness have to test `player` themselves.
Vec3 SmartZombieAI::PlayerPosition() const {
    const GameObject* p = player.Get();
    return p ? p->transform()->position() : transform()->position();
}

Vec3 SmartZombieAI::MainCameraPosition() const {
    if (const GameObject* cam = mainCamera_.Get()) return cam->transform()->position();
    if (const Camera* cam = Camera::main()) return cam->transform()->position();
    return PlayerPosition();
}

void SmartZombieAI::ShowIndicator() const {
    if (DamageIndicator* d = indicator_.Get()) d->Show(transform()->position());
}

// --- registry ---------------------------------------------------------------------------------

EMBERLINE_REGISTER(SmartZombieAI, platform::Behaviour) {
    // Members are found by these strings, so renaming one in C++ does not rename its key.
    // ZombieHit, FootstepSound, CatchUpDirt, StartThrow and EndThrow have no direct caller in this
    // class and are reached by name, so they must stay registered.
    t.Field("targetPosition", &SmartZombieAI::targetPosition)
        .Field("findRadius", &SmartZombieAI::findRadius)
        .Field("attackDistance", &SmartZombieAI::attackDistance)
        .Field("stopDistance", &SmartZombieAI::stopDistance)
        .Field("damage", &SmartZombieAI::damage)
        .Field("zombieType", &SmartZombieAI::zombieType)
        .Field("animationSpeed", &SmartZombieAI::animationSpeed)
        .Field("moanSound", &SmartZombieAI::moanSound)
        .Field("attackSound", &SmartZombieAI::attackSound)
        .Field("damageRadiation", &SmartZombieAI::damageRadiation)
        .Field("geigerAudioSource", &SmartZombieAI::geigerAudioSource)
        .Field("geigerSound", &SmartZombieAI::geigerSound)
        .Field("secondAudioSource", &SmartZombieAI::secondAudioSource)
        .Field("footstepSound", &SmartZombieAI::footstepSound)
        .Field("damageThrow", &SmartZombieAI::damageThrow)
        .Field("dirtObject", &SmartZombieAI::dirtObject)
        .Field("rightHand", &SmartZombieAI::rightHand)
        .Field("throwSound", &SmartZombieAI::throwSound)
        .Field("laughtSound", &SmartZombieAI::laughtSound)
        .Field("сurrentDamage", &SmartZombieAI::сurrentDamage)
        .Field("currentDamageRadiation", &SmartZombieAI::currentDamageRadiation)
        .Field("currentDamageThrow", &SmartZombieAI::currentDamageThrow)
        .Field("timethink", &SmartZombieAI::timethink)
        .Field("timeSound", &SmartZombieAI::timeSound)
        .Field("state", &SmartZombieAI::state)
        .Field("tmpState", &SmartZombieAI::tmpState)
        .Field("stateAfterFind", &SmartZombieAI::stateAfterFind)
        .Field("geigerIndex", &SmartZombieAI::geigerIndex)
        .Field("tmpGeigerIndex", &SmartZombieAI::tmpGeigerIndex)
        .Field("distanceDelta", &SmartZombieAI::distanceDelta)
        .Field("remainingDistance", &SmartZombieAI::remainingDistance)
        .Field("deathTime", &SmartZombieAI::deathTime)
        .Field("damageTime", &SmartZombieAI::damageTime)
        .Field("dirtTime", &SmartZombieAI::dirtTime)
        .Field("throwTime", &SmartZombieAI::throwTime)
        .Field("tempAnimationSpeed", &SmartZombieAI::tempAnimationSpeed)
        .Field("isHumanTarget", &SmartZombieAI::isHumanTarget)
        .Field("isDoorHit", &SmartZombieAI::isDoorHit)
        .Field("isPlayerHit", &SmartZombieAI::isPlayerHit)
        .Field("isAttack", &SmartZombieAI::isAttack)
        .Field("isEating", &SmartZombieAI::isEating)
        .Field("isThrowing", &SmartZombieAI::isThrowing)
        .Field("mirrorAttack", &SmartZombieAI::mirrorAttack)
        .Field("offColliderAfterDeath", &SmartZombieAI::offColliderAfterDeath)
        .Field("isDirtScreen", &SmartZombieAI::isDirtScreen)
        .Field("isDirtThrow", &SmartZombieAI::isDirtThrow)
        .Field("newDirtObject", &SmartZombieAI::newDirtObject)
        .Field("plankDamage", &SmartZombieAI::plankDamage)
        .Field("plankPlace", &SmartZombieAI::plankPlace)
        .Field("needCheckPlank", &SmartZombieAI::needCheckPlank)
        .Field("needResetPlank", &SmartZombieAI::needResetPlank)
        .Field("barrierLayerMask", &SmartZombieAI::barrierLayerMask)
        .Field("playerPosition", &SmartZombieAI::playerPosition)
        .Method("ZombieHit", &SmartZombieAI::ZombieHit)
        .Method("FootstepSound", &SmartZombieAI::FootstepSound)
        .Method("CatchUpDirt", &SmartZombieAI::CatchUpDirt)
        .Method("StartThrow", &SmartZombieAI::StartThrow)
        .Method("EndThrow", &SmartZombieAI::EndThrow)
        .Method("Fire", &SmartZombieAI::Fire)
        .Method("ResetState", &SmartZombieAI::ResetState)
        .Method("ZombieState", &SmartZombieAI::ZombieState)
        .Method("FindSomething", &SmartZombieAI::FindSomething)
        .Method("AnimationCheck", &SmartZombieAI::AnimationCheck)
        .Method("PlayMoan", &SmartZombieAI::PlayMoan)
        .Method("TurningToPoint", &SmartZombieAI::TurningToPoint)
        .Method("ClownHit", &SmartZombieAI::ClownHit);
}

}  // namespace game
