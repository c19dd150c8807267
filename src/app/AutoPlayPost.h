#pragma once
// Where the bot stands on a combat level. Its post is the spot of the hall
// from which it sees the most windows and doors (zombies held at the planks
// are easy shots from there), near the middle of the openings and clear of
// furniture; it is worked out once per level from the level's plank places.
// In front of each opening there is the spot a player nails from and, a
// little farther into the hall, the spot to shoot from at a zombie held
// outside it that cannot be seen from the post.
#include <vector>

#include "platform/core/Math.h"

namespace game {
class PlankPlace;
}

namespace app {

class AutoPlayPost {
public:
    // Works the post out when the bot is on a level it has not worked out yet.
    void Update(int level, platform::Vec3 at);
    void Reset() { level_ = -1; }
    bool known() const { return level_ >= 0; }
    platform::Vec3 post() const { return post_; }

    // The spot in front of a window or door a player nails from (1 m inside).
    static platform::Vec3 StandingSpot(const game::PlankPlace& place);
    // A spot farther into the hall, facing the opening, from which a zombie
    // standing at its planks is in sight.
    static platform::Vec3 FiringSpot(const game::PlankPlace& place);

private:
    int level_ = -1;
    platform::Vec3 post_;
};

}  // namespace app
