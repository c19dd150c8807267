/*
 * Keeps the health of the player or of one zombie and settles what happens when it runs out. Awake
 * finds the scene objects and lists the component; StartStep works out fresh health and clears the
 * death state, both at the first start and at each return from the pool. ApplyDamage only lowers
 * the number. Update notices that it has reached zero and calls Dead, so a death is handled in the
 * victim's own frame, after the source of the hit has had time to write its details. From there a
 * zombie goes through ragdoll, count and reward, the player through the tilt and the game over.
 */
#include "combat/DamageManager.h"

#include <algorithm>
#include <string>

#include "combat/RagdollZombie.h"
#include "combat/SmartZombieAI.h"
#include "combat/SpawnZombieLoot.h"
#include "core/GameStore.h"
#include "core/GameplayManager.h"
#include "core/StoreKeys.h"
#include "loot/CarManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/FirstPersonController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetGroup.h"
#include "ui/GUIManager.h"
#include "ui/TutorialManager.h"

using namespace platform;

namespace game {

// These entries match the lookups by tag and name further down: Player, RedScreen and AddMoneyText
// in Awake, ItemsCamera in Dead, Canvas and AddPosition in AfterDead. Change a name in both
// places.
EMBERLINE_REQUIRE(kHealthNeedsPlayer, "*", Tag, "Player", "DamageManager");
EMBERLINE_REQUIRE(kHealthNeedsRedScreen, "*", Object, "RedScreen", "DamageManager");
EMBERLINE_REQUIRE(kHealthNeedsItemsCamera, "*", Object, "ItemsCamera", "DamageManager");
EMBERLINE_REQUIRE(kHealthNeedsCanvas, "*", Object, "Canvas", "DamageManager");
EMBERLINE_REQUIRE(kHealthNeedsAddPosition, "*", Object, "AddPosition", "DamageManager");
EMBERLINE_REQUIRE(kHealthNeedsMoneyText, "*", Object, "AddMoneyText", "DamageManager");

namespace {
constexpr float kRemoveDistance = 120.0f;  // an unseen zombie further away than this leaves the level
constexpr float kLowHealth = 40.0f;        // the red screen shows at this health and below
constexpr float kDeathRoll = 30.0f;        // degrees the dead player's view rolls
constexpr float kDeathSink = 1.5f;         // metres the dead player's view sinks
constexpr float kBlastUpwards = 3.0f;      // a blast lifts the ragdoll it kills
constexpr int kMaxArrowShows = 2;          // shown while the count is at most this: three times in all

// A static inside a function is built at its first use, so the list is ready for whichever
// component wakes first. It holds plain pointers and owns nothing; OnDestroy must take an entry
// out before its component's memory goes.
std::vector<DamageManager*>& Registry() {
    static std::vector<DamageManager*> all;
    return all;
}

// The upper bound has to lie outside the draw, as the result is used as an index: three clips give
// 0, 1 or 2. An empty list leaves early because it has no valid index.
void PlayRandom(AudioSource* source, const std::vector<std::string>& clips) {
    if (!source || clips.empty()) return;
    source->PlayOneShot(clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))]);
}
}  // namespace

// This is the live list, not a copy: waking or destroying a component changes it, so don't do
// either while looping over it. Switching a zombie off doesn't remove it, so a caller that wants
// the living must check each entry.
const std::vector<DamageManager*>& DamageManager::Awakened() { return Registry(); }

// Covers a component that is destroyed without OnDestroy having been called. If it has been
// called, listed_ is already false and the second call does nothing.
DamageManager::~DamageManager() { OnDestroy(); }

void DamageManager::OnDestroy() {
    if (!listed_) return;
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    listed_ = false;
}

// --- creation and start ---------------------------------------------------------

void DamageManager::Awake() {
    // The flag keeps a component from being listed twice, should Awake run again.
    if (!listed_) {
        Registry().push_back(this);
        listed_ = true;
    }
    if (isPlayer) {
        guiManager_ = FindObjectOfType<GUIManager>();
        tutorialManager_ = FindObjectOfType<TutorialManager>();
        GameObject* red = FindAnyByName("RedScreen");
        redScreen = red ? red->GetComponent<WidgetGroup>() : nullptr;
        if (!redScreen)
            Log::WarningOnce("RedScreen", "the scene has no RedScreen widget group for the player's health");
        // The count comes from the store, so hints shown in earlier sessions still count towards
        // the limit.
        showCount = GameStore::GetInt(keys::MedicArrowShow);
    } else {
        player = GameObject::FindWithTag("Player");
        // The body mesh is the child named like its zombie; looked up below
        // this zombie so a pool of look-alikes never borrows another's body.
        Transform* skin = transform()->Find(gameObject()->name);
        zombieSkin = skin ? skin->gameObject() : nullptr;
        if (!zombieSkin)
            Log::WarningOnce("skin:" + gameObject()->name,
                             gameObject()->name + " has no body mesh child named like it");
        spawnZombieLoot = GetComponent<SpawnZombieLoot>();
        // A template set in the scene wins over the one found by name.
        if (!addMoneyText) addMoneyText = FindAnyByName("AddMoneyText");
    }
    mainAudioSource = GetComponent<AudioSource>();
    gameManager = FindObjectOfType<GameplayManager>();
    carManager_ = FindObjectOfType<CarManager>();
}

// A zombie the pool brings out for the first time was restarted on the spot;
// starting it again a frame later would undo a hit taken in between and
// change what its kill pays.
void DamageManager::Start() {
    if (!restartedBeforeStart_) StartStep();
}

// The flag must be set before the component's own Start arrives, which then skips its StartStep.
// The AI is restarted last because StartStep is what fills _ai on a zombie's first time out.
void DamageManager::RestartZombie() {
    if (!HasStarted()) restartedBeforeStart_ = true;
    StartStep();
    if (SmartZombieAI* ai = _ai.Get()) ai->StartStep();
}

void DamageManager::StartStep() {
    if (isPlayer) {
        _character = GetComponent<CapsuleCollider>();
        _controller = GetComponent<FirstPersonController>();
        currentHealthPoint = HP;
    } else {
        _ai = GetComponent<SmartZombieAI>();
        ragdollZombie = GetComponent<RagdollZombie>();
        render = GetComponentInChildren<Renderer>(true);
        // The kill money varies around its base. With money 10, a draw of -3 and multipliers 1.5
        // and 2, the kill pays (10 - 3) * 1.5 * 2 = 21; fractions are cut off. The draw is made
        // anew at each restart.
        const int r = Random::Range(-10, 10);
        float healthMultiplier = 1, moneyMultiplier = 1, levelHealth = 1, levelMoney = 1;
        if (const GameplayManager* gm = gameManager.Get()) {
            healthMultiplier = gm->healthMultiplier;
            moneyMultiplier = gm->moneyMultiplier;
            // A level number outside the table leaves both level factors at 1, so only the
            // manager's general multipliers apply.
            if (gm->currentLevel >= 0 && static_cast<size_t>(gm->currentLevel) < gm->levels.size()) {
                const Levels& level = gm->levels[static_cast<size_t>(gm->currentLevel)];
                levelHealth = level.levelHealthMultiplier;
                levelMoney = level.levelMoneyMultiplier;
            }
        }
        // Base health 100 with factors 1.5 and 1.2 gives 180. HP itself is never changed here, so
        // restarts don't pile the factors up.
        currentHealthPoint = HP * healthMultiplier * levelHealth;
        currentMoney = static_cast<int>(static_cast<float>(money + r) * moneyMultiplier * levelMoney);
        // A pooled zombie still carries the marks of its last death; left set, they would give the
        // next one a blast push or a burnt skin.
        damageExplosion = false;
        isBurnt = false;
        UseSkin(false);
    }
    currentHP = maxHP = currentHealthPoint;
    isDead = false;
    // Recorded at each restart too, so a zombie back from the pool gets the same grace in Unseen
    // as a new one.
    startFrame_ = Time::frameCount();
}

// --- damage and healing ------------------------------------------------------------

void DamageManager::ApplyDamage(float damage) {
    // Health already gone takes no more hits, so a second hit before the victim's next frame
    // changes nothing here. The value may drop below zero; Update brings it back to 0.
    if (currentHP <= 0) return;
    currentHP -= damage;
    if (isPlayer) return;
    // _ai is empty until StartStep has run, so a zombie hit before then has its AI looked up
    // directly. The target is the player's position at the moment of the hit.
    if (SmartZombieAI* ai = _ai ? _ai.Get() : GetComponent<SmartZombieAI>()) {
        if (GameObject* p = player.Get()) ai->targetPosition = p->transform()->position();
        ai->isHumanTarget = true;
    }
}

// Healing stops at maxHP: 90 of 100 plus 25 becomes 115 and is cut to 100. The dead can't be
// revived this way, and a refused heal plays no sound.
bool DamageManager::HealPlayer(int healthPoint) {
    if (currentHP <= 0 || currentHP >= maxHP) return false;
    currentHP += static_cast<float>(healthPoint);
    PlayRandom(mainAudioSource.Get(), healSound);
    currentHP = std::min(currentHP, maxHP);
    return true;
}

// --- every frame ----------------------------------------------------------------------

void DamageManager::Update() {
    if (currentHP <= 0) {
        // An exact 0 matters: PlayerFeedback compares with it, and the bar's width would otherwise
        // turn negative.
        currentHP = 0;
        Dead();
        // Dead may just have switched the corpse off, and nothing below should run for it then.
        if (!gameObject()->activeInHierarchy()) return;
    }
    // The bar is only resized when health has changed. A background 200 wide with 40 of 100 health
    // gives a filled part of 80. The test on maxHP keeps the division from meeting zero.
    if (tempHP != currentHP && barHP && barBG && maxHP > 0) {
        barHP->SetWidth(barBG->width() / maxHP * currentHP);
        tempHP = currentHP;
    }
    if (!isPlayer) {
        HideIfFarAndUnseen();
        return;
    }
    PlayerFeedback();
    if (isDead) {
        DeathTilt();
    } else {
        // Kept true while the player lives, so the first frame of the tilt records the height the
        // view has at that time.
        changePosition = true;
    }
}

// A zombie that has just come into play has not been through a visibility
// pass yet: until one has looked at it, nobody can say it is unseen.
bool DamageManager::Unseen() const {
    // With a start in frame 100, the answer can first be true in frame 102. Without a renderer it
    // is always false, so such a zombie is never hidden for being unseen.
    const Renderer* r = render.Get();
    return r && !r->isVisible() && Time::frameCount() > startFrame_ + 1;
}

// A zombie nobody sees that strays (or was left) this far away leaves the
// level; the controller counts the wave again.
void DamageManager::HideIfFarAndUnseen() {
    const GameObject* p = player.Get();
    if (!p || !Unseen()) return;
    if (Distance(transform()->position(), p->transform()->position()) <= kRemoveDistance) return;
    // This is no kill: nothing is paid and zombiesCount is left alone.
    gameObject()->SetActive(false);
    if (GameplayManager* gm = gameManager.Get()) gm->needPause = true;
}

void DamageManager::PlayerFeedback() {
    WidgetGroup* red = redScreen.Get();
    if (currentHP <= kLowHealth) {
        // Full red from 10 health down, and at death (no division by zero).
        if (red) red->SetAlpha(currentHP > 0 ? 10.0f / currentHP : 1.0f);
        // The hint belongs to the living: a dead player with bags left would
        // otherwise use up every remaining hint in three frames.
        if (!showArrow && currentHP > 0 && showCount <= kMaxArrowShows && tutorialManager_ &&
            GameStore::GetInt(keys::MedicBagCount) >= 1) {
            tutorialManager_->ShowMedicArrow();
            showArrow = true;
            showCount += 1;
            GameStore::SetInt(keys::MedicArrowShow, showCount);
        }
    } else {
        if (red) red->SetAlpha(0);
        if (showArrow) {
            if (TutorialManager* tutorial = tutorialManager_.Get()) tutorial->HideArrow();
            showArrow = false;
        }
    }
    if (currentHP == 0 && showArrow) {
        if (TutorialManager* tutorial = tutorialManager_.Get()) tutorial->HideArrow();
        showArrow = false;
    }
}

// The dead player's view sinks and rolls over.
void DamageManager::DeathTilt() {
    if (!shown) {
        shown = true;
        if (GameplayManager* gm = gameManager.Get()) gm->StartGameOver();
    }
    Transform* t = transform();
    Vec3 euler = t->localEulerAngles();
    if (euler.z >= kDeathRoll) return;
    Vec3 p = t->localPosition();
    if (changePosition) {
        tempPosition = p.y;
        changePosition = false;
    }
    const float k = 2.0f * Time::deltaTime();
    t->SetLocalRotation(Quat::Slerp(t->localRotation(), Quat::Euler(euler.x, euler.y, kDeathRoll), k));
    t->SetLocalPosition(Lerp(p, Vec3{p.x, tempPosition - kDeathSink, p.z}, Clamp01(k)));
}

// --- death ------------------------------------------------------------------------------

void DamageManager::Dead() {
    if (isDead) {
        // The corpse goes once nobody looks; the pool takes it back.
        if (!isPlayer && Unseen()) gameObject()->SetActive(false);
        return;
    }
    isDead = true;
    deathMoment_ = Time::time();
    if (isPlayer) {
        if (GameObject* itemsCamera = FindAnyByName("ItemsCamera")) itemsCamera->SetActive(false);
        // The body stays solid: the zombies' attack check must still find the
        // dead player to eat him. The controls stop.
        if (FirstPersonController* c = _controller.Get()) c->SetEnabled(false);
        if (GUIManager* gui = guiManager_.Get()) gui->HideGUI(true);
        return;
    }
    RagdollZombie* ragdoll = ragdollZombie.Get();
    if (ragdoll) ragdoll->RagdollEnable();
    if (GameplayManager* gm = gameManager.Get()) {
        const size_t kind = static_cast<size_t>(zombieLevel - 1);
        if (zombieLevel >= 1 && kind < gm->zombiesCount.size()) {
            gm->zombiesCount[kind] -= 1;
        } else {
            Log::WarningOnce("zombieLevel:" + gameObject()->name,
                             gameObject()->name + " has zombie kind " + std::to_string(zombieLevel) + " outside 1 … 3");
        }
        gm->needPause = true;
    }
    if (ragdoll) {
        if (damageExplosion)
            ragdoll->RagdollForce(explosionForce, explosionPosition, explosionRadius, kBlastUpwards);
        else
            ragdoll->RagdollForce(damageForce);
    }
    if (isBurnt) {
        Transform* skin = transform()->Find(gameObject()->name);
        zombieSkin = skin ? skin->gameObject() : nullptr;
        UseSkin(true);
    }
    PlayRandom(mainAudioSource.Get(), deadSound);
    AfterDead();
}

float DamageManager::SecondsDead() const { return isDead ? Time::time() - deathMoment_ : 0.0f; }

void DamageManager::AfterDead() {
    GameplayManager* gm = gameManager.Get();
    if (gm) {
        gm->AddMoneyTemp(currentMoney);
        gm->AddScore(static_cast<float>(currentMoney));
        gm->AddKill();
    }
    GameObject* canvas = FindAnyByName("Canvas");
    GameObject* anchor = FindAnyByName("AddPosition");
    if (GameObject* text = addMoneyText.Get(); text && canvas) {
        const Vec3 jitter{Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), 0};
        const Vec3 at = (anchor ? anchor->transform()->position() : canvas->transform()->position()) + jitter;
        GameObject* copy = Instantiate(*text, at, canvas->transform()->rotation(), canvas->transform());
        if (copy) {
            if (!copy->activeSelf()) copy->SetActive(true);
            if (Text* label = copy->GetComponentInChildren<Text>(true))
                label->text = "+$" + std::to_string(currentMoney);
        }
        cloneText = copy;
    }
    if (CarManager* car = carManager_.Get(); car && car->CheckSpawnLoot()) {
        if (SpawnZombieLoot* loot = spawnZombieLoot.Get()) loot->SpawnNewObject();
        car->InitNextWaveForCurrentLevel();
    }
}

// Every renderer of the body takes the look: parts that carry their own
// prepared looks (clothes) use theirs, [0] normal and [1] burnt; bare skin
// takes the component's materials.
void DamageManager::UseSkin(bool burnt) {
    GameObject* skin = zombieSkin.Get();
    if (!skin) return;
    for (MeshRenderer* r : skin->GetComponentsInChildren<MeshRenderer>(true)) {
        if (r->materials.size() >= 2)
            r->UseMaterial(burnt ? 1 : 0);
        else
            r->material = burnt ? burntMaterial : defaultMaterial;
    }
}

// --- registry -------------------------------------------------------------------------------

EMBERLINE_REGISTER(DamageManager, platform::Behaviour) {
    t.Field("HP", &DamageManager::HP)
        .Field("currentHP", &DamageManager::currentHP)
        .Field("currentHealthPoint", &DamageManager::currentHealthPoint)
        .Field("barHP", &DamageManager::barHP)
        .Field("barBG", &DamageManager::barBG)
        .Field("isPlayer", &DamageManager::isPlayer)
        .Field("healSound", &DamageManager::healSound)
        .Field("money", &DamageManager::money)
        .Field("currentMoney", &DamageManager::currentMoney)
        .Field("zombieLevel", &DamageManager::zombieLevel)
        .Field("addMoneyText", &DamageManager::addMoneyText)
        .Field("deadSound", &DamageManager::deadSound)
        .Field("defaultMaterial", &DamageManager::defaultMaterial)
        .Field("burntMaterial", &DamageManager::burntMaterial)
        .Field("isDead", &DamageManager::isDead)
        .Field("maxHP", &DamageManager::maxHP)
        .Field("tempHP", &DamageManager::tempHP)
        .Field("damageForce", &DamageManager::damageForce)
        .Field("damageExplosion", &DamageManager::damageExplosion)
        .Field("explosionForce", &DamageManager::explosionForce)
        .Field("explosionPosition", &DamageManager::explosionPosition)
        .Field("explosionRadius", &DamageManager::explosionRadius)
        .Field("isBurnt", &DamageManager::isBurnt)
        .Field("cloneText", &DamageManager::cloneText)
        .Field("zombieSkin", &DamageManager::zombieSkin)
        .Field("shown", &DamageManager::shown)
        .Field("showArrow", &DamageManager::showArrow)
        .Field("changePosition", &DamageManager::changePosition)
        .Field("tempPosition", &DamageManager::tempPosition)
        .Field("showCount", &DamageManager::showCount)
        .Method("ApplyDamage", &DamageManager::ApplyDamage)
        .Method("HealPlayer", &DamageManager::HealPlayer)
        .Method("Dead", &DamageManager::Dead)
        .Method("AfterDead", &DamageManager::AfterDead)
        .Method("RestartZombie", &DamageManager::RestartZombie);
}

}  // namespace game
