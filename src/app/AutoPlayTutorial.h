#pragma once
// The bot through the first-launch tutorial: it does what the tutorial shows
// a player, whatever the stage. It taps a tutorial window's OK button once it
// has been up a moment, taps the button an arrow points at (the arrow placed
// on a window's button, or the HUD arrow beside one of the buttons the
// director points at), walks to the place an on-screen marker shows, and,
// with nothing shown, lets the fight go on (the tutorial wave; once it is
// calm, it picks up the car-part piece that wave leaves) or, at the base with
// the part in hand, walks to the car. A zombie coming on a combat level is
// fought first. Every step goes through the player's controls: taps on the
// screen and the movement stick.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
class OffScreenIndicator;
class RectTransform;
class Transform;
}  // namespace platform

namespace game {
class GameplayManager;
class GUITutorialWindow;
class TutorialManager;
}  // namespace game

namespace app {

class AutoPlayMove;

class AutoPlayTutorial {
public:
    enum class Turn {
        None,   // no main tutorial runs: the bot plays as it would
        Fight,  // on a combat level a zombie is coming, or the tutorial shows nothing to follow: the bot fights
        Guided  // the bot followed the tutorial this frame (`stick` holds its walk)
    };
    // Every frame in the game scene while the player is up.
    // `calm`: no zombie near or coming.
    Turn Work(const platform::Transform& body, const game::GameplayManager& gm, AutoPlayMove& legs, bool calm, float dt,
              platform::Vec2& stick);
    void Reset();  // a new scene
    // Planks the tutorial had the bot nail since the last call.
    int TakeNailed();
    // The main tutorial was seen running and then finished in this run.
    bool finished() const { return finished_; }
    bool seenRunning() const { return seenRunning_; }
    int stage() const { return stage_; }  // the main stage last seen (0: none seen)

private:
    void FindPartners();
    // A tap at the centre of the button's rectangle, as a finger gives it; true when it clicked that button.
    bool Tap(platform::Button& button);
    platform::Button* WindowOk() const;
    platform::Button* ArrowedItemButton() const;
    platform::Button* ArrowedHudButton() const;
    platform::Transform* MarkedPlace(const platform::Transform& body) const;
    platform::Transform* CarZone();
    platform::Transform* CarPiece(const platform::Transform& body, float dt);
    // The stick toward `place`: along the navmesh, around what stands in the way
    // that the navmesh does not know (a door swung open); a run when `calm`.
    platform::Vec2 WalkTo(const platform::Transform& body, const platform::Transform& place, AutoPlayMove& legs,
                          bool calm, float dt);
    // Lost on the way (the navmesh leads zombies over window sills a player
    // cannot step over): the doorway at floor level that makes the shortest way
    // from `at` to `goal`, or null.
    static platform::GameObject* Doorway(platform::Vec3 at, platform::Vec3 goal);

    platform::Ref<game::TutorialManager> director_;
    platform::Ref<game::GUITutorialWindow> window_;
    platform::Ref<platform::OffScreenIndicator> markers_;
    platform::Ref<platform::GameObject> carZone_;
    platform::Ref<platform::GameObject> piece_;  // a car-part piece lying about
    float pieceLookIn_ = 0;
    float pieceBest_ = 0;                                        // the nearest the bot has come to it
    float pieceStuckFor_ = 0;                                    // seconds without getting nearer
    std::vector<const platform::GameObject*> piecesOutOfReach_;  // compared only, never followed
    const platform::Transform* walkingTo_ = nullptr;             // compared only, never followed
    float walkBest_ = 0;                                         // the nearest the bot has come to it
    float walkStuckFor_ = 0;                                     // seconds without getting nearer
    float detourFor_ = 0;                                        // seconds left of a step aside
    float detourSign_ = 1;
    float lostFor_ = 0;                            // seconds without getting nearer, steps aside and all
    platform::Ref<platform::GameObject> doorway_;  // the doorway walked to first, when lost
    float doorwayFor_ = 0;
    bool partnersFound_ = false;
    int lookIn_ = 0;           // frames until the next look for the partners
    float tapIn_ = 0;          // seconds until the next tap: the screen shows the tap's outcome first
    bool nailTapped_ = false;  // the nail button was tapped in the nailing stage
    int nailed_ = 0;
    int stage_ = 0;
    bool seenRunning_ = false;
    bool finished_ = false;
};

}  // namespace app
