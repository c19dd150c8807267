#pragma once
// The bot's shopping at the base. On arrival it works out what its money
// buys (ShopPlan): a better gun first when it can pay for one (that matters
// most for the next waves), then magazines for the guns it fights with (when
// few are left in the first waves, to the full later) and medic bags, then
// the next of the bigger things on its list (dearer guns, a spare, plank
// kinds, levels) it can pay for; the money for one it cannot pay for yet is
// saved. A death resets the balance to 200
// whatever is kept, so nothing is held back for a revival. In a shop it
// does what a player does: walks into the zone, taps the shop button, taps
// the rows' buy buttons one at a time (the window rebuilds its rows after
// every purchase) and taps the close button. Each purchase that took money
// counts in the report. In the skins shop it puts on the strongest skin it
// has collected for a weapon.
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace game {
class GameplayManager;
class PlankManager;
class PlankShop;
class PlayerInventory;
class SkinManager;
class SkinsShop;
class WeaponShop;
}  // namespace game

namespace app {

class AutoPlayReport;

struct ShopPlan {
    int gun = -1;  // item id of the weapon to buy, −1: none
    static constexpr int kGuns = 4;
    // Item ids of the guns whose magazines to buy (the one in use first, then
    // the spares in the order they are fought with), −1: none; how many of each.
    int magsFor[kGuns] = {-1, -1, -1, -1};
    int mags[kGuns] = {0, 0, 0, 0};
    int bags = 0;                 // medic bags to buy
    int plank = -1;               // plank kind to buy
    bool useBetterPlank = false;  // an owned stronger kind is not the one in use
    int level = -1;               // level index to buy on the map
    int spend = 0;                // the price of all of it
    int savingFor = 0;            // the price of the next thing on the list, beyond this money (0: none)

    int Mags() const {
        int n = 0;
        for (int m : mags) n += m;
        return n;
    }
    bool GunShop() const { return gun >= 0 || Mags() > 0 || bags > 0; }
    bool PlankShop() const { return plank >= 0 || useBetterPlank; }
    // Something beyond the everyday kit: worth a trip back on its own.
    bool BigPurchase() const { return gun >= 0 || plank >= 0 || level >= 0; }
};

class AutoPlayShop {
public:
    // What the money buys now; `generous`: magazines and bags to the full
    // once nothing bigger is left to save for.
    static ShopPlan Plan(const game::GameplayManager& gm, const game::PlayerInventory& inventory,
                         const game::PlankManager* planks);
    // The firearms the bot fights with: the best it owns (`rank` 0), the
    // next best, its first spare (`rank` 1), and so on; −1 without one.
    static int GunInUse(const game::PlayerInventory& inventory, int rank = 0);
    // The gun in use is down to its last magazines.
    static bool AmmoLow(const game::PlayerInventory& inventory);

    // Standing in the gun shop's zone: opens the window, taps the money
    // tile's video (the shop's free money) and plans again with what it paid,
    // buys the plan's gun, magazines and bags, closes it. True once done (or
    // nothing more to do).
    bool AtGunShop(game::WeaponShop& shop, game::GameplayManager& gm, const game::PlayerInventory& inventory,
                   const game::PlankManager* planks, ShopPlan& plan, AutoPlayReport& report, float dt);
    // The same in the plank shop: buys the plan's kind, or puts the best owned kind in use.
    bool AtPlankShop(game::PlankShop& shop, game::GameplayManager& gm, const ShopPlan& plan, AutoPlayReport& report,
                     float dt);
    // A collected weapon skin that does more damage than the one its weapon
    // wears: {weapon index, skin index} of the skins list, or {−1, −1}.
    struct SkinChoice {
        int weapon = -1, skin = -1;
    };
    static SkinChoice BetterSkin(const game::SkinManager& skins);
    // In the skins shop: puts that skin on with its row's use button.
    bool AtSkinsShop(game::SkinsShop& shop, SkinChoice choice, float dt);
    void Reset();  // the next shop starts afresh

private:
    // Taps `button` when it takes taps; counts a purchase when the money went down.
    bool Tap(platform::Button* button, game::GameplayManager& gm, AutoPlayReport& report, bool purchase);
    bool Open(platform::Button* shopButton, platform::GameObject* window, float dt);
    // Step 0 of a visit: the window opened (on to buying) or given up; true once the visit is over.
    bool Opening(platform::Button* shopButton, platform::GameObject* window, float dt);
    bool Close(platform::Button* close, platform::GameObject* window);
    // The first gun of the plan whose magazines are not all bought yet, −1: none.
    int NextMags(const ShopPlan& plan) const;

    int step_ = 0;       // 0 open, 1 buy, 2 close, 3 done
    float wait_ = 0;     // seconds until the next look at the window
    float seconds_ = 0;  // in this step
    float openFor_ = 0;  // the window has been up
    bool gunDone_ = false;
    bool videoDone_ = false;
    int mags_[ShopPlan::kGuns] = {0, 0, 0, 0}, bags_ = 0;
    bool plankDone_ = false;
};

}  // namespace app
