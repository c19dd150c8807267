/*
 * Spins a helicopter's two rotors and moves it toward a point read once at the start, then
 * destroys it when it is near. Rotors that aren't found are skipped.
 */
#include "ui/MenuHelicopter.h"

#include "platform/core/AssetRequirements.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

// These three names are the ones Start searches for, so a renamed object has to be changed in both
// places.
EMBERLINE_REQUIRE(kHelicopterPoint, "MenuScene", Object, "HelicopterPoint", "MenuHelicopter");
EMBERLINE_REQUIRE(kRotorMain, "MenuScene", Object, "Rotor_Main", "MenuHelicopter");
EMBERLINE_REQUIRE(kRotorTail, "MenuScene", Object, "Rotor_Tail", "MenuHelicopter");

namespace {
constexpr float kMainRotorDegrees = 750;
constexpr float kTailRotorDegrees = 1000;
constexpr float kApproach = 0.2f;  // share of the way per second: an easing approach
constexpr float kArrived = 5;
}  // namespace

void MenuHelicopter::Start() {
    if (GameObject* o = gameObject()->FindChild("Rotor_Main")) rotorMain = o->transform();
    if (GameObject* o = gameObject()->FindChild("Rotor_Tail")) rotorTail = o->transform();
    if (GameObject* p = GameObject::Find("HelicopterPoint")) point = p->transform()->position();
}

void MenuHelicopter::Update() {
    const float dt = Time::deltaTime();
    // Multiplying on the right turns the rotor about its own axis, y for the main one and x for
    // the tail. At 0.02 s a frame the main rotor turns 15 degrees.
    if (Transform* r = rotorMain.Get())
        r->SetLocalRotation(r->localRotation() * Quat::Euler(0, kMainRotorDegrees * dt, 0));
    if (Transform* r = rotorTail.Get())
        r->SetLocalRotation(r->localRotation() * Quat::Euler(kTailRotorDegrees * dt, 0, 0));
    Transform* self = transform();
    const Vec3 at = self->localPosition();
    // Each step covers a share of what is left, so the helicopter slows down and would never quite
    // reach the point; the 5 unit radius ends the flight. From 100 units away that takes about 15
    // seconds.
    if (Distance(at, point) > kArrived)
        self->SetLocalPosition(Lerp(at, point, kApproach * dt));
    else
        Destroy(gameObject());
}

EMBERLINE_REGISTER(MenuHelicopter, platform::Behaviour) {
    t.Field("rotorMain", &MenuHelicopter::rotorMain)
        .Field("rotorTail", &MenuHelicopter::rotorTail)
        .Field("point", &MenuHelicopter::point);
}

}  // namespace game
