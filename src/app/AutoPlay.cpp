#include "app/AutoPlay.h"

#include <cmath>

#include "combat/DamageManager.h"
#include "core/GameplayManager.h"
#include "platform/core/Find.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Button.h"

using namespace platform;

namespace app {
namespace {
constexpr float kReach = 80.0f;       // metres: zombies farther off are not hunted
constexpr float kCloseEnough = 8.0f;  // metres: nearer than this the bot stands and shoots
constexpr float kAimDegrees = 4.0f;   // fire once the view is this close to the target

GameObject* NearestLivingZombie(Vec3 from, std::vector<GameObject*>& zombies) {
    zombies.clear();
    SceneManager::Instance().activeScene()->FindAllWithTag("Enemy", zombies);
    GameObject* best = nullptr;
    float bestDistance = kReach;
    for (GameObject* z : zombies) {
        auto* health = z->GetComponent<game::DamageManager>();
        if (!health || health->isDead) continue;
        const float d = Distance(z->transform()->position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = z;
        }
    }
    return best;
}
}  // namespace

void AutoPlay::OnFrameBegin() {
    Scene* scene = SceneManager::Instance().activeScene();
    if (scene != scene_) {
        scene_ = scene;
        framesInScene_ = 0;
        leftBase_ = false;
        controller_ = nullptr;  // the new scene has its own
    }
    ++framesInScene_;

    if (scene->name() == "MenuScene") {
        if (framesInScene_ == 30)
            if (GameObject* b = FindAnyByName("ButtonStart"))
                if (auto* button = b->GetComponent<Button>()) button->Click();
        return;
    }
    if (!controller_) controller_ = FindObjectOfType<game::GameplayManager>();
    game::GameplayManager* gm = controller_.Get();
    TouchControls* controls = TouchControls::Current();
    GameObject* player = GameObject::FindWithTag("Player");
    if (!gm || !controls || !player || framesInScene_ < 10) return;
    // After a death, revive for all money once the death window has had a moment.
    if (auto* health = player->GetComponent<game::DamageManager>(); health && health->isDead) {
        controls->SetFire(InputSource::Console, false);
        controls->SetMove(InputSource::Console, {0, 0});
        if (++deadFrames_ == 240)
            if (GameObject* b = FindAnyByName("RestartButton"))
                if (auto* button = b->GetComponent<Button>()) button->Click();
        return;
    }
    deadFrames_ = 0;
    if (gm->currentLevel == 0 && !leftBase_) {
        leftBase_ = true;
        gm->SwitchLevel(1);
        return;
    }
    GameObject* eye = player->FindChild("MainCamera");
    const Vec3 eyePos = eye ? eye->transform()->position() : player->transform()->position() + Vec3{0, 1.6f, 0};
    GameObject* target = NearestLivingZombie(eyePos, zombies_);
    if (!target) {
        controls->SetFire(InputSource::Console, false);
        controls->SetMove(InputSource::Console, {0, 0});
        return;
    }
    // Aim at the chest: turn the body, tilt the camera.
    const Vec3 aimPoint = target->transform()->position() + Vec3{0, 1.2f, 0};
    const Vec3 to = aimPoint - eyePos;
    const float yaw = std::atan2(to.x, to.z) * kRad2Deg;
    const float pitch = -std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * kRad2Deg;
    player->transform()->SetRotation(Quat::Euler(0, yaw, 0));
    if (eye) eye->transform()->SetLocalRotation(Quat::Euler(pitch, 0, 0));
    const Vec3 view = eye ? eye->transform()->forward() : player->transform()->forward();
    controls->SetFire(InputSource::Console, Angle(view, to) < kAimDegrees);
    // Walk toward a far zombie, so one stuck outside does not hold the wave up forever.
    controls->SetMove(InputSource::Console, {0, to.Length() > kCloseEnough ? 0.6f : 0.0f});
}

void InstallAutoPlay() {
    if (!FrameLoop::Instance().GetSystem<AutoPlay>()) FrameLoop::Instance().AddSystem(std::make_unique<AutoPlay>());
}

}  // namespace app
