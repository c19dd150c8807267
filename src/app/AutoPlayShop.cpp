#include "app/AutoPlayShop.h"

#include <algorithm>

#include "app/AutoPlayReport.h"
#include "app/AutoPlayWeapons.h"
#include "barricades/GUIPlanksCollector.h"
#include "barricades/PlankManager.h"
#include "barricades/PlankShop.h"
#include "combat/ArmControllerScript.h"
#include "combat/GUISkinsCollector.h"
#include "combat/SkinManager.h"
#include "combat/SkinsShop.h"
#include "core/GameplayManager.h"
#include "items/GUIInventoryItemCollector.h"
#include "items/GUIInventoryShop.h"
#include "items/GUIInventoryWeaponCollector.h"
#include "items/GUIShopWeaponCollector.h"
#include "items/ItemCollector.h"
#include "items/ItemData.h"
#include "items/PlayerInventory.h"
#include "items/WeaponShop.h"
#include "platform/core/AssetRequirements.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPaths.h"
#include "platform/ui/Button.h"
#include "services/GUIInAppCollector.h"

using namespace platform;

namespace app {
namespace {
constexpr int kMedicBag = 31;
constexpr int kLowMags = 3;     // fewer magazines than this in reserve: time to buy …
constexpr int kFull = 1 << 20;  // … the gun in use up to the full reserve,
constexpr int kSpareMags = 5;   // … the spare up to this many
constexpr int kLastMags = 2;    // the gun in use holds fewer rounds than this many magazines: ammunition is low
constexpr int kKeepBags = 2;
// From this wave on the waves outlast a short reserve, and a death takes
// the money but not what it bought: the kit is kept full.
constexpr int kStockUpWave = 5;
constexpr int kStockUpBags = 5;
constexpr int kTopUpMags = 2;
constexpr float kTapSeconds = 0.1f;     // a rebuilt list has its new rows' buttons set by then
constexpr float kOpenSeconds = 0.3f;    // the window is up and its lists are built
constexpr float kGiveUpSeconds = 5.0f;  // a button that never takes a tap
// The bigger things, in the order they are worth having: each is bought
// when the money reaches it; until then the money is saved for it. A gun is
// bought when it is better than the one in use; a spare whenever it is not
// owned: a late wave outlasts one gun's full reserve, and the spares' rounds
// carry the fight on when it runs dry. The levels come last: the wave's own
// row and multipliers follow the global wave counter wherever it is fought,
// and a later level multiplies the zombies' health and damage further (its
// money by as much as their health), so its waves take more rounds, more
// time and more risk for the same money.
struct Step {
    enum Kind { Gun, Spare, Plank, Level } kind;
    int id;  // item id, plank kind or level index
};
constexpr Step kLadder[] = {{Step::Gun, 3},   {Step::Gun, 4},   {Step::Plank, 1}, {Step::Spare, 5}, {Step::Gun, 6},
                            {Step::Plank, 2}, {Step::Gun, 7},   {Step::Plank, 3}, {Step::Plank, 4}, {Step::Level, 2},
                            {Step::Level, 3}, {Step::Level, 4}, {Step::Level, 5}, {Step::Level, 6}};

EMBERLINE_REQUIRE(kBotNeedsWeaponShop, "GameScene", Component, "WeaponShop", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsPlankShop, "GameScene", Component, "PlankShop", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsPlankShopClose, "GameScene", Object, "PlankShopClose", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsSkinsShop, "GameScene", Component, "SkinsShop", "AutoPlay");
EMBERLINE_REQUIRE(kBotNeedsSkinsShopClose, "GameScene", Object, "SkinsShopClose", "AutoPlay");

const game::ArmControllerScript* Firearm(const game::ItemData* item) {
    if (!item || item->usableItem) return nullptr;
    const auto* arm = item->GetComponent<game::ArmControllerScript>();
    return arm && !arm->IsMeleeWeapon() ? arm : nullptr;
}

// The shop's entry of a gun it still offers; null when it is owned or not sold.
const game::ItemData* Offered(const game::PlayerInventory& inventory, int itemID) {
    for (const auto& e : inventory.shopList)
        if (e && e->item && e->item->itemID == itemID && !e->isBuying && e->inventoryIndex >= 0) return e->item.Get();
    return nullptr;
}

// Magazines that bring the gun's reserve up to `keep`, within what it holds.
int MagsWanted(const game::ItemData& item, int keep, bool onlyWhenLow) {
    const game::ArmControllerScript* arm = Firearm(&item);
    if (!arm || arm->maxAmmoInMag <= 0 || item.priceUnit <= 0) return 0;
    const int mag = arm->maxAmmoInMag;
    const int room = arm->maxAmmoInPack - arm->currentAmmoInPack - arm->currentAmmoInMag;
    if (room <= 0) return 0;
    // A minigun never reloads: it fires its magazine, and a bought magazine
    // fills it again from the reserve too. One short of rounds in hand takes
    // what fills it.
    if (arm->ShootSettings.minigun && arm->currentAmmoInMag < mag) return (room + mag - 1) / mag;
    if (onlyWhenLow && arm->currentAmmoInPack >= kLowMags * mag) return 0;
    const int wanted = std::clamp((keep * mag - arm->currentAmmoInPack + mag - 1) / mag, 0, (room + mag - 1) / mag);
    return wanted >= kTopUpMags ? wanted : 0;  // a magazine or so short is not worth the walk
}

template <typename Row>
Row* FindRow(GameObject* window, int itemID) {
    if (!window) return nullptr;
    for (Row* row : window->GetComponentsInChildren<Row>())
        if (row->ItemID() == itemID && !row->gameObject()->IsPendingDestroy()) return row;
    return nullptr;
}
}  // namespace

int AutoPlayShop::GunInUse(const game::PlayerInventory& inventory, int rank) {
    int best = -1, bestRank = 0, worse = -1;
    for (int pass = 0; pass <= rank; ++pass) {
        best = -1;
        for (const auto& e : inventory.itemsList) {
            if (!e || !e->isBuying || !Firearm(e->item.Get())) continue;
            const int r = FirearmRank(e->item->itemID);
            if (r >= 0 && r > worse && (best < 0 || r < bestRank)) {
                best = e->item->itemID;
                bestRank = r;
            }
        }
        worse = bestRank;
        if (best < 0) break;
    }
    return best;
}

bool AutoPlayShop::AmmoLow(const game::PlayerInventory& inventory) {
    const game::PlayerInventory::Entry e = inventory.GetItemByItemID(GunInUse(inventory));
    const game::ArmControllerScript* arm = e ? Firearm(e->item.Get()) : nullptr;
    if (arm && arm->ShootSettings.minigun)
        return arm->currentAmmoInMag < arm->maxAmmoInMag;  // its reserve waits for a purchase
    return arm && arm->currentAmmoInPack + arm->currentAmmoInMag < kLastMags * arm->maxAmmoInMag;
}

ShopPlan AutoPlayShop::Plan(const game::GameplayManager& gm, const game::PlayerInventory& inventory,
                            const game::PlankManager* planks) {
    ShopPlan plan;
    int money = gm.playerMoney;
    int gunInUse = GunInUse(inventory);
    const auto done = [&](const Step& s) {
        switch (s.kind) {
            case Step::Gun:
                return !Offered(inventory, s.id) || (gunInUse >= 0 && FirearmRank(gunInUse) <= FirearmRank(s.id));
            case Step::Spare: return !Offered(inventory, s.id) || plan.gun == s.id;
            case Step::Plank:
                return !planks || s.id >= static_cast<int>(planks->planks.size()) ||
                       planks->planks[static_cast<size_t>(s.id)].isBuying;
            case Step::Level:
                return s.id >= static_cast<int>(gm.levels.size()) || gm.levels[static_cast<size_t>(s.id)].isOpen;
        }
        return true;
    };
    const auto price = [&](const Step& s) {
        switch (s.kind) {
            case Step::Gun:
            case Step::Spare: return Offered(inventory, s.id)->priceItem;
            case Step::Plank: return planks->planks[static_cast<size_t>(s.id)].price;
            case Step::Level: return gm.levels[static_cast<size_t>(s.id)].levelCost;
        }
        return 0;
    };

    const auto record = [&](int itemID) -> const game::ItemData* {
        for (const auto& e : inventory.shopList)
            if (e && e->item && e->item->itemID == itemID) return e->item.Get();
        return nullptr;
    };
    // A better gun first, when the next thing on the list is one. From the
    // waves that outlast a reserve on, only with the money to fill the gun in
    // use as well: a new gun comes with a magazine, and one bought with the
    // money of the others' rounds leaves a wave fought short of rounds, a
    // death, and the wave's money gone with it. (The spares wait: were they
    // filled first, the kit would eat the savings wave after wave.)
    const bool stockUp = gm.currentWave >= kStockUpWave;
    const Step* next = std::find_if(std::begin(kLadder), std::end(kLadder), [&](const Step& s) { return !done(s); });
    if (next != std::end(kLadder) && next->kind == Step::Gun) {
        const game::ItemData* inUse = record(gunInUse);
        const int refill = stockUp && inUse ? MagsWanted(*inUse, kFull, false) * inUse->priceUnit : 0;
        if (price(*next) + refill <= money) {
            plan.gun = next->id;
            money -= price(*next);
            gunInUse = next->id;
        }
    }
    // Then the everyday kit: magazines when few are left, a medic bag or two.
    // The guns fought with, best first: a new gun leaves the old one as the first spare.
    int guns[ShopPlan::kGuns] = {gunInUse, -1, -1, -1};
    for (int w = 1; w < ShopPlan::kGuns; ++w) guns[w] = GunInUse(inventory, plan.gun >= 0 ? w - 1 : w);
    const auto buyMags = [&](int which, int keep, bool onlyWhenLow) {
        const game::ItemData* gun = record(guns[which]);
        if (!gun || (which > 0 && gun->itemID == gunInUse)) return;
        const int unit = gun->priceUnit;
        const int n = std::min(MagsWanted(*gun, keep, onlyWhenLow) - plan.mags[which], unit > 0 ? money / unit : 0);
        if (n <= 0) return;
        plan.magsFor[which] = gun->itemID;
        plan.mags[which] += n;
        money -= n * unit;
    };
    const auto buyBags = [&](int keep) {
        const game::PlayerInventory::Entry bag = inventory.GetItemByItemID(kMedicBag);
        if (!bag || !bag->item || bag->item->priceUnit <= 0) return;
        const int unit = bag->item->priceUnit;
        const int n =
            std::min({keep - bag->count - plan.bags, bag->item->maxUnit - bag->count - plan.bags, money / unit});
        if (n <= 0) return;
        plan.bags += n;
        money -= n * unit;
    };
    buyMags(0, kFull, !stockUp);
    buyBags(1);
    for (int w = 1; w < ShopPlan::kGuns; ++w) buyMags(w, stockUp ? kFull : kSpareMags, !stockUp);
    buyBags(stockUp ? kStockUpBags : kKeepBags);

    // Then the list in order, one thing of each kind a visit, up to the first
    // one out of reach.
    bool anyLeft = false;
    for (const Step& s : kLadder) {
        if (done(s) || ((s.kind == Step::Gun || s.kind == Step::Spare) && plan.gun == s.id)) continue;
        const bool taken = ((s.kind == Step::Gun || s.kind == Step::Spare) && plan.gun >= 0) ||
                           (s.kind == Step::Plank && plan.plank >= 0) || (s.kind == Step::Level && plan.level >= 0);
        if (taken) {
            anyLeft = true;
            break;
        }
        const int cost = price(s);
        if (cost > money) {
            plan.savingFor = cost;
            anyLeft = true;
            break;
        }
        money -= cost;
        (s.kind == Step::Plank ? plan.plank : s.kind == Step::Level ? plan.level : plan.gun) = s.id;
        if (s.kind == Step::Gun || s.kind == Step::Spare) break;  // its magazines are for the next visit
    }
    // Nothing big left to save for: the kit to the full.
    if (!anyLeft) {
        for (int w = 0; w < ShopPlan::kGuns; ++w) buyMags(w, kFull, false);
        buyBags(kFull);
    }
    // An owned stronger plank kind that is not the one in use.
    if (planks && plan.plank < 0)
        for (size_t i = static_cast<size_t>(planks->currentPlankID) + 1; i < planks->planks.size(); ++i)
            plan.useBetterPlank = plan.useBetterPlank || planks->planks[i].isBuying;
    plan.spend = gm.playerMoney - money;
    return plan;
}

void AutoPlayShop::Reset() {
    step_ = 0;
    wait_ = seconds_ = openFor_ = 0;
    gunDone_ = plankDone_ = videoDone_ = false;
    for (int& m : mags_) m = 0;
    bags_ = 0;
}

int AutoPlayShop::NextMags(const ShopPlan& plan) const {
    for (int w = 0; w < ShopPlan::kGuns; ++w)
        if (mags_[w] < plan.mags[w]) return w;
    return -1;
}

bool AutoPlayShop::Tap(Button* button, game::GameplayManager& gm, AutoPlayReport& report, bool purchase) {
    if (!button) return false;
    const int before = gm.playerMoney;
    if (!button->Click()) return false;
    wait_ = kTapSeconds;
    if (!purchase) return true;
    // A row made this frame takes taps before its handler is set: no money, no purchase.
    if (gm.playerMoney >= before) return false;
    report.Bought();
    return true;
}

bool AutoPlayShop::Open(Button* shopButton, GameObject* window, float dt) {
    if (window && window->activeSelf()) {
        openFor_ += dt;
        return openFor_ >= kOpenSeconds;  // the lists are built and their rows set up
    }
    openFor_ = 0;
    if (shopButton && shopButton->gameObject()->activeInHierarchy()) shopButton->Click();
    return false;
}

bool AutoPlayShop::Close(Button* close, GameObject* window) {
    if (!window || !window->activeSelf()) return true;
    if (close) close->Click();
    return true;
}

bool AutoPlayShop::Opening(Button* shopButton, GameObject* window, float dt) {
    if (Open(shopButton, window, dt)) {
        step_ = 1;
        seconds_ = 0;
    } else if ((seconds_ += dt) > kGiveUpSeconds) {
        step_ = 3;
    }
    return step_ == 3;
}

bool AutoPlayShop::AtGunShop(game::WeaponShop& shop, game::GameplayManager& gm, const game::PlayerInventory& inventory,
                             const game::PlankManager* planks, ShopPlan& plan, AutoPlayReport& report, float dt) {
    wait_ -= dt;
    if (wait_ > 0) return false;
    GameObject* window = shop.shopObject.Get();
    if (step_ == 0) return Opening(shop.shopButton.Get(), window, dt);
    if (step_ == 1) {
        seconds_ += dt;
        bool tapped = false;
        if (!videoDone_) {
            // The money tile that pays for watching a video; the others are
            // bought with real money and left alone.
            videoDone_ = true;
            if (window)
                for (game::GUIInAppCollector* tile : window->GetComponentsInChildren<game::GUIInAppCollector>()) {
                    Button* video = tile->buyButton.Get();
                    if (!tile->ads || tile->gameObject()->IsPendingDestroy() || !video ||
                        !video->gameObject()->activeInHierarchy())
                        continue;
                    const int before = gm.playerMoney;
                    if (video->Click() && gm.playerMoney > before) plan = Plan(gm, inventory, planks);
                    wait_ = kTapSeconds;
                    return false;
                }
        }
        if (!gunDone_) {
            auto* tile = FindRow<game::GUIShopWeaponCollector>(window, plan.gun);
            tapped = tile && Tap(tile->buyButton.Get(), gm, report, true);
            gunDone_ = plan.gun < 0 || tapped || seconds_ > kGiveUpSeconds;
        } else if (const int w = NextMags(plan); w >= 0) {
            auto* row = FindRow<game::GUIInventoryWeaponCollector>(window, plan.magsFor[w]);
            tapped = row && Tap(row->buyButton.Get(), gm, report, true);
            mags_[w] = tapped ? mags_[w] + 1 : seconds_ > kGiveUpSeconds ? plan.mags[w] : mags_[w];
        } else if (bags_ < plan.bags) {
            auto* row = FindRow<game::GUIInventoryItemCollector>(window, kMedicBag);
            tapped = row && Tap(row->buyButton.Get(), gm, report, true);
            bags_ = tapped ? bags_ + 1 : seconds_ > kGiveUpSeconds ? plan.bags : bags_;
        } else {
            step_ = 2;
        }
        if (tapped) seconds_ = 0;
        return false;
    }
    if (step_ == 2) {
        // The window's own close button (the inventory list knows it).
        Button* close = nullptr;
        if (window)
            if (auto* owned = window->GetComponentInChildren<game::GUIInventoryShop>(true))
                close = owned->closeButton_1.Get();
        Close(close, window);
        step_ = 3;
    }
    return true;
}

bool AutoPlayShop::AtPlankShop(game::PlankShop& shop, game::GameplayManager& gm, const ShopPlan& plan,
                               AutoPlayReport& report, float dt) {
    wait_ -= dt;
    if (wait_ > 0) return false;
    GameObject* window = shop.shopObject.Get();
    if (step_ == 0) return Opening(shop.shopButton.Get(), window, dt);
    if (step_ == 1) {
        seconds_ += dt;
        std::vector<game::GUIPlanksCollector*> rows;
        if (window) rows = window->GetComponentsInChildren<game::GUIPlanksCollector>();
        if (!plankDone_ && plan.plank >= 0) {
            for (game::GUIPlanksCollector* row : rows)
                if (row->plankID == plan.plank && Tap(row->upgradeButton.Get(), gm, report, true)) plankDone_ = true;
            plankDone_ = plankDone_ || seconds_ > kGiveUpSeconds;
            return false;
        }
        // The strongest owned kind goes in use (a bought one already is).
        game::GUIPlanksCollector* best = nullptr;
        for (game::GUIPlanksCollector* row : rows)
            if (Button* use = row->useButton.Get();
                use && use->gameObject()->activeSelf() && (!best || row->plankID > best->plankID))
                best = row;
        if (best && best->useButton->IsInteractable()) Tap(best->useButton.Get(), gm, report, false);
        step_ = 2;
        return false;
    }
    if (step_ == 2) {
        GameObject* close = FindAnyByName("PlankShopClose");
        Close(close ? close->GetComponent<Button>() : nullptr, window);
        step_ = 3;
    }
    return true;
}

AutoPlayShop::SkinChoice AutoPlayShop::BetterSkin(const game::SkinManager& skins) {
    for (size_t w = 0; w < skins.weaponSkins.size(); ++w) {
        const auto& list = skins.weaponSkins[w].skins;
        float worn = 1;
        for (const auto& skin : list)
            if (skin.isUsed) worn = skin.damageMultiplicator;
        int best = -1;
        for (size_t k = 0; k < list.size(); ++k)
            if (list[k].isCollected && !list[k].isUsed && list[k].damageMultiplicator > worn &&
                (best < 0 || list[k].damageMultiplicator > list[static_cast<size_t>(best)].damageMultiplicator))
                best = static_cast<int>(k);
        if (best >= 0) return {static_cast<int>(w), best};
    }
    return {};
}

bool AutoPlayShop::AtSkinsShop(game::SkinsShop& shop, SkinChoice choice, float dt) {
    wait_ -= dt;
    if (wait_ > 0) return false;
    GameObject* window = shop.shopObject.Get();
    if (step_ == 0) return Opening(shop.shopButton.Get(), window, dt);
    if (step_ == 1) {
        seconds_ += dt;
        if (window)
            for (game::GUISkinsCollector* row : window->GetComponentsInChildren<game::GUISkinsCollector>())
                if (row->weaponIndex == choice.weapon && row->skinIndex == choice.skin)
                    if (Button* use = row->useButton.Get(); use && use->Click()) step_ = 2;
        if (seconds_ > kGiveUpSeconds) step_ = 2;
        wait_ = kTapSeconds;
        return false;
    }
    if (step_ == 2) {
        GameObject* close = FindAnyByName("SkinsShopClose");
        Close(close ? close->GetComponent<Button>() : nullptr, window);
        step_ = 3;
    }
    return true;
}

}  // namespace app
