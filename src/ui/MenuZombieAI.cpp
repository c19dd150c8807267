/*
 * Lets a menu zombie wander: it draws a state, walks to a random spot nearby and draws again on
 * arrival or when its thinking time runs out. Update compares state with tmpState and calls
 * ApplyState on a difference, so a newly drawn state reaches the animator and the agent one frame
 * later. ResetState ends a walk by setting timethink to 0, which makes the next Update draw
 * afresh. Both timers count frames, not seconds, and everything stops once the damage manager
 * reports death.
 */
#include "ui/MenuZombieAI.h"

#include "combat/RagdollZombie.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "ui/MenuDamageManager.h"

using namespace platform;

namespace game {

namespace {
// Indexed directly by state, so it needs an entry for each state that ApplyState lets through its
// range check.
constexpr float kSpeeds[] = {0.0f, 1.1f, 2.1f, 3.1f};  // the animation's "Speed" of states 0 … 3
constexpr float kFreshDistance = 100;                  // a new target counts as far away until the path is known
}  // namespace

// Draws a state from the list for this zombie type; idle says whether 0, the first entry, may be
// drawn. For type 1 the list is 0 and 3: with idle the draw is between both, without it Range(1,
// 2) leaves only 3.
int MenuZombieAI::ZombieState(int typeOfZombie, bool idle) {
    static constexpr int kWalkers[] = {0, 1, 2}, kRunner[] = {0, 3}, kOwnPace[] = {0, 5}, kStill[] = {0};
    const int* states = kStill;
    int count = 1;
    switch (typeOfZombie) {
        case 0:
        case 2:
            states = kWalkers;
            count = 3;
            break;
        case 1:
            states = kRunner;
            count = 2;
            break;
        case 3:
            states = kOwnPace;
            count = 2;
            break;
        default: break;
    }
    const int first = idle ? 0 : 1;
    // An unknown type has just the 0, so without idle there is nothing left to draw from.
    if (count <= first) return 0;
    return states[Random::Range(first, count)];
}

void MenuZombieAI::Awake() {
    _anim = GetComponent<Animator>();
    _agent = GetComponent<NavMeshAgent>();
}

void MenuZombieAI::Start() {
    damageManagerZombie = GetComponent<MenuDamageManager>();
    mainAudioSource = GetComponent<AudioSource>();
    ragdollZombie = GetComponent<RagdollZombie>();
    if (RagdollZombie* r = ragdollZombie.Get()) {
        // The bones are set up before the ragdoll is switched off, and the animation then moves
        // the body until death enables it again.
        r->InitializeBones();
        r->RagdollDisable();
    }
    // A small random offset keeps zombies with the same setting from moving in step.
    animationSpeed += Random::Range(-0.2f, 0.2f);
    if (NavMeshAgent* a = _agent.Get()) a->updatePosition = true;
    if (Animator* a = _anim.Get()) {
        a->speed = animationSpeed;
        speedId_ = a->ParameterId("Speed");
        attackId_ = a->ParameterId("Attack");
    }
    // Both are counted down by one per Update: at 60 frames a second 500 to 1000 is roughly 8 to
    // 17 seconds.
    timeSound = Random::Range(500, 1500);
    timethink = Random::Range(500, 1000);
    state = ZombieState(zombieType, true);
    if (state > 0) {
        PickTarget();
        remainingDistance = kFreshDistance;
    }
}

// Carries state over to the animator and the agent. States 0 to 3 set "Speed" from the table, and
// 0 also stops the agent; state 5 leaves "Speed" as it stands.
void MenuZombieAI::ApplyState() {
    Animator* anim = _anim.Get();
    NavMeshAgent* agent = _agent.Get();
    if (anim && speedId_ < 0) {  // the graph may load after Start
        speedId_ = anim->ParameterId("Speed");
        attackId_ = anim->ParameterId("Attack");
    }
    if (state >= 0 && state <= 3) {
        // A negative id means the parameter isn't known yet, so the animator is left alone.
        if (anim && speedId_ >= 0) {
            anim->ResetTrigger(attackId_);
            anim->SetFloat(speedId_, kSpeeds[state]);
        }
        if (agent) agent->isStopped = state == 0;
    } else if (agent) {
        // The own-pace state moves too (it was left standing after an idle spell otherwise).
        agent->isStopped = false;
    }
    const float speed = anim && speedId_ >= 0 ? anim->GetFloat(speedId_) : 0.0f;
    // The agent's pace follows the animation's: state 2 with an animationSpeed of 1 gives 2.1 -
    // 0.5 + 1 - 1 = 1.6.
    if (agent) agent->speed = speed - 0.5f + animationSpeed - 1.0f;
    // Marks the state as applied, so Update won't come back here until it changes.
    tmpState = state;
}

// Offsets are whole units of at most 10 on x and z from where the zombie stands now; the height is
// kept.
void MenuZombieAI::PickTarget() {
    const float x = static_cast<float>(Random::Range(-10, 10));
    const float z = static_cast<float>(Random::Range(-10, 10));
    targetPosition = transform()->position() + Vec3{x, 0, z};
}

void MenuZombieAI::ResetState() {
    state = 0;
    timethink = 0;
    // Dropping the path keeps the agent from walking on to the old target.
    if (NavMeshAgent* a = _agent.Get()) a->ResetPath();
}

void MenuZombieAI::Update() {
    if (MenuDamageManager* d = damageManagerZombie.Get(); d && d->isDead) return;
    if (state != tmpState) ApplyState();

    // A new draw replaces the target and the state together, even if the old walk isn't finished.
    if (timethink <= 0) {
        timethink = Random::Range(500, 1000);
        PickTarget();
        // Until the agent has worked out the new path its distance reads 0: the
        // old target's last distance would end the walk before it began.
        remainingDistance = kFreshDistance;
        state = ZombieState(zombieType, true);
    } else {
        timethink -= 1;
    }

    NavMeshAgent* agent = _agent.Get();
    // A drawn 0 is reset at once, so timethink is 0 again and the next frame draws anew. Otherwise
    // the destination is handed to the agent on each frame.
    if (state <= 0)
        ResetState();
    else if (agent)
        agent->SetDestination(targetPosition);

    // Only positive readings are taken over; on a 0 the last known distance stands.
    if (agent && agent->remainingDistance() > 0) remainingDistance = agent->remainingDistance();
    if (remainingDistance <= 0.1f) ResetState();

    if (timeSound <= 0) {
        // The pause between moans is drawn anew even when there is no source or clip to play.
        timeSound = Random::Range(500, 3000);
        if (AudioSource* s = mainAudioSource.Get(); s && !moanSound.empty())
            s->PlayOneShot(moanSound[static_cast<size_t>(Random::Range(0, static_cast<int>(moanSound.size())))]);
    } else {
        timeSound -= 1;
    }
}

// Steps use feetAudioSource, apart from the moans on mainAudioSource. The empty list is ruled out
// first because the random index needs at least one clip.
void MenuZombieAI::FootstepSound() {
    AudioSource* s = feetAudioSource.Get();
    if (!s || footstepSound.empty()) return;
    s->PlayOneShot(footstepSound[static_cast<size_t>(Random::Range(0, static_cast<int>(footstepSound.size())))]);
}

EMBERLINE_REGISTER(MenuZombieAI, platform::Behaviour) {
    t.Field("targetPosition", &MenuZombieAI::targetPosition)
        .Field("zombieType", &MenuZombieAI::zombieType)
        .Field("animationSpeed", &MenuZombieAI::animationSpeed)
        .Field("moanSound", &MenuZombieAI::moanSound)
        .Field("footstepSound", &MenuZombieAI::footstepSound)
        .Field("feetAudioSource", &MenuZombieAI::feetAudioSource)
        .Field("timethink", &MenuZombieAI::timethink)
        .Field("timeSound", &MenuZombieAI::timeSound)
        .Field("state", &MenuZombieAI::state)
        .Field("tmpState", &MenuZombieAI::tmpState)
        .Field("remainingDistance", &MenuZombieAI::remainingDistance)
        .Field("_anim", &MenuZombieAI::_anim)
        .Field("_agent", &MenuZombieAI::_agent)
        .Field("damageManagerZombie", &MenuZombieAI::damageManagerZombie)
        .Field("mainAudioSource", &MenuZombieAI::mainAudioSource)
        .Field("ragdollZombie", &MenuZombieAI::ragdollZombie)
        .Method("FootstepSound", &MenuZombieAI::FootstepSound);
}

}  // namespace game
