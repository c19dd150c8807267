#pragma once
// The bot's errands on foot: walking into a trigger zone (a shop counter,
// the portal, the car, a lever) and through a doorway the navmesh does not
// cross (a door that was shut when the level's navmesh was made: the gun
// shop of a hall, a secret room). A zone is entered at a spot inside its box
// that the navmesh reaches on the zone's floor (not on the car's roof); a
// doorway is walked up to on the navmesh, then straight through its middle.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class TouchControls;
class Transform;
}  // namespace platform

namespace app {

// The stick (x strafe, y forward) that heads the body along `way` (world, flat), at `speed`.
platform::Vec2 StickAlong(const platform::Transform& body, platform::Vec3 way, float speed);
// The body stands inside the box of `zone`'s BoxCollider (give or take `slack` metres).
bool InsideZone(const platform::Transform& body, const platform::GameObject& zone, float slack = 0.45f);

class AutoPlayWalk {
public:
    // Toward the zone; true once the body is inside it (`stick` then stops).
    // False with `failed` set when no spot of the zone can be reached, or the
    // walk has taken longer than `patience` seconds.
    bool IntoZone(const platform::Transform& body, platform::GameObject& zone, float dt, platform::Vec2& stick,
                  bool& failed, float patience = 45.0f);
    // Through a doorway: on the navmesh to `before` (the near side), then
    // straight over `middle` to `after`. True once `after` is reached.
    bool Through(const platform::Transform& body, platform::Vec3 before, platform::Vec3 middle, platform::Vec3 after,
                 float dt, platform::Vec2& stick, bool& failed, float patience = 30.0f);
    void Reset();  // the next walk starts afresh
    float seconds() const { return seconds_; }
    bool throughDoorway() const { return leg_ >= 2; }  // past the middle of the doorway

private:
    bool FindSpot(const platform::Transform& body, const platform::GameObject& zone);
    bool Straight(const platform::Transform& body, platform::Vec3 goal, float dt, platform::Vec2& stick);
    // Along the navmesh toward `goal` at a run; zero once at the path's end.
    platform::Vec2 Path(const platform::Transform& body, platform::Vec3 goal, float dt);

    platform::Ref<platform::GameObject> zone_;  // the zone `spot_` belongs to
    platform::Vec3 spot_;
    bool spotFound_ = false;
    int leg_ = 0;         // of a doorway: 0 up to it, 1 to the middle, 2 beyond
    float seconds_ = 0;   // on this walk
    float stuckFor_ = 0;  // seconds without getting nearer on a straight leg
    float bestLeft_ = 0;
    std::vector<platform::Vec3> corners_;  // the path being walked (reused)
    size_t next_ = 0;                      // the corner walked to
    platform::Vec3 pathGoal_;
    float repathIn_ = 0;
};

}  // namespace app
