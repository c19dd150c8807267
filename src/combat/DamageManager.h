#pragma once
// The one health component of the game scene. On the player (isPlayer) it
// holds the player's health, the red low-health screen, the medic-bag hint,
// the death tilt of the view and the start of the game-over sequence. On a
// zombie it holds the zombie's health scaled by the level and the wave,
// and on death turns the body into a ragdoll, pays money and score, floats
// the "+$" text, may drop car-part loot and hides the corpse once nobody
// sees it. Every damage source ends in ApplyDamage; the killing hit's details
// (damageForce, the explosion fields, isBurnt) are written by the source right
// after it, and the death is processed on the victim's next frame.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace platform {
class AudioSource;
class CapsuleCollider;
class FirstPersonController;
class RectTransform;
class Renderer;
class WidgetGroup;
}  // namespace platform

namespace game {

class TutorialManager;

class CarManager;
class GameplayManager;
class GUIManager;
class RagdollZombie;
class SmartZombieAI;
class SpawnZombieLoot;

class DamageManager : public platform::Behaviour {
public:
    float HP = 100;                                // base health
    float currentHP = 0;                           // at or below 0: dead
    float currentHealthPoint = 0;                  // health worked out at start
    platform::Ref<platform::RectTransform> barHP;  // optional health bar: the filled part …
    platform::Ref<platform::RectTransform> barBG;  // … and its full-width background
    bool isPlayer = false;
    std::vector<std::string> healSound;
    int money = 10;                                    // base kill money
    int currentMoney = 10;                             // what this kill pays
    int zombieLevel = 1;                               // the zombie's kind, 1 … 3
    platform::Ref<platform::GameObject> addMoneyText;  // the floating "+$" template (else "AddMoneyText")
    std::vector<std::string> deadSound;
    platform::Material defaultMaterial;  // the skin's look …
    platform::Material burntMaterial;    // … and after death by fire
    bool isDead = false;                 // the death has been processed
    float maxHP = 0;
    float tempHP = 0;  // health last shown on the bar
    platform::Ref<GameplayManager> gameManager;
    platform::Ref<SpawnZombieLoot> spawnZombieLoot;
    platform::Ref<SmartZombieAI> _ai;
    platform::Ref<platform::CapsuleCollider> _character;         // the player's body
    platform::Ref<platform::FirstPersonController> _controller;  // the player's movement
    platform::Ref<RagdollZombie> ragdollZombie;
    platform::Ref<platform::WidgetGroup> redScreen;
    platform::Ref<platform::GameObject> player;
    platform::Ref<platform::Renderer> render;  // tells whether the zombie is on screen
    platform::Ref<platform::AudioSource> mainAudioSource;
    platform::Vec3 damageForce;                      // push of the killing hit (not a blast)
    bool damageExplosion = false;                    // the last hit was a blast …
    float explosionForce = 0;                        // … with this power,
    platform::Vec3 explosionPosition;                // … centre
    float explosionRadius = 0;                       // … and radius
    bool isBurnt = false;                            // the last hit was fire
    platform::Ref<platform::GameObject> cloneText;   // the last "+$" text made
    platform::Ref<platform::GameObject> zombieSkin;  // the body mesh: the child named like the zombie
    bool shown = false;                              // the game-over sequence has been started
    bool showArrow = false;                          // the medic-bag hint is showing
    bool changePosition = true;                      // the death tilt must record the view height first
    float tempPosition = 0;                          // view height when the tilt began
    int showCount = 0;                               // medic-bag hints shown over the saved game

    ~DamageManager() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The only way to hurt; a zombie that is hit starts hunting the player.
    void ApplyDamage(float damage);
    // Heals a living, hurt player; false (nothing used up) otherwise.
    bool HealPlayer(int healthPoint);
    // Processes the death once; later calls only hide a corpse nobody sees.
    void Dead();
    // The kill's reward: money, score, the kill, the "+$" text, car-part loot.
    void AfterDead();
    // A pooled zombie comes back: fresh health, money, looks and behaviour.
    void RestartZombie();
    // Seconds of game time since the death was processed; 0 while alive.
    float SecondsDead() const;

    // Every zombie and player health component that has woken up (the
    // spawners count the living through it instead of searching the scene).
    static const std::vector<DamageManager*>& Awakened();

private:
    void StartStep();
    void PlayerFeedback();
    void DeathTilt();
    void HideIfFarAndUnseen();
    void UseSkin(bool burnt);
    bool Unseen() const;

    platform::Ref<CarManager> carManager_;
    platform::Ref<GUIManager> guiManager_;
    platform::Ref<TutorialManager> tutorialManager_;
    bool listed_ = false;
    int64_t startFrame_ = 0;             // frame of the last start: visibility is known from two frames on
    float deathMoment_ = 0;              // game time at which the death was processed
    bool restartedBeforeStart_ = false;  // the pool restarted it before its own Start came
};

}  // namespace game
