#pragma once
// The bot's legs, as a stick position. It backs away from zombies that come
// within a few metres (not from those held behind planks), along a way the
// navmesh leaves open (never into a wall or a corner it could take another
// way from); sidesteps while it shoots at a middling range; goes to the spot
// in front of a window or door from which it sees the zombie held outside
// it; walks a navmesh path toward a zombie it has not had in sight for a
// long while (so one stuck outside cannot hold the wave up), out through a
// door when the path would climb through a window; and otherwise
// goes back to its post. With a melee weapon it keeps a zombie just beyond
// the reach of its blows and swings as it steps into the blade's reach.
#include <vector>

#include "app/AutoPlayAim.h"
#include "platform/core/Math.h"

namespace platform {
class Transform;
}

namespace app {

class AutoPlayMove {
public:
    // The stick for this frame (x strafe, y forward, relative to the body's
    // facing); `swinging`: a melee swing is under way, time to step back out of reach.
    // `post`: where to stand when nothing else calls (null: where it is).
    platform::Vec2 Stick(const platform::Transform& body, const std::vector<BotZombie>& zombies,
                         const BotZombie* target, bool melee, bool swinging, const platform::Vec3* post, float dt);
    void Reset();
    float unseenFor() const { return unseenFor_; }  // seconds the target has been out of sight
    // The stick (unit length, or zero when there) that walks the navmesh toward `goal`.
    platform::Vec2 WalkTo(const platform::Transform& body, platform::Vec3 goal, float dt);

private:
    platform::Vec3 Retreat(platform::Vec3 at, platform::Vec3 away) const;
    platform::Vec3 Melee(platform::Vec3 at, const BotZombie& target, bool swinging, float dt);
    platform::Vec3 GoTo(platform::Vec3 at, platform::Vec3 spot, float dt);  // nothing when there
    platform::Vec3 Sidestep(platform::Vec3 at, platform::Vec3 toTarget, float dt);
    platform::Vec3 PathTo(platform::Vec3 at, platform::Vec3 goal, float dt);
    void OutOfDoors(platform::Vec3 at);  // the path out through the nearest walkable door instead

    std::vector<platform::Vec3> corners_;   // the path being walked (reused)
    size_t nextCorner_ = 0;                 // the corner walked to
    std::vector<platform::Vec3> doorPath_;  // a way out tried (reused)
    platform::Vec3 pathGoal_;               // where the path leads
    float repathIn_ = 0;                    // seconds until the path is worked out again
    float unseenFor_ = 0;                   // seconds the target has been out of sight
    float sidestepSign_ = 1;
    float sidestepFor_ = 0;  // seconds until the sidestep changes side
};

}  // namespace app
