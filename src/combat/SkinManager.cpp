/*
 * Keeps the skins of each weapon in step with three places: the Skin records in memory, the saved
 * values in GameStore, and the weapon's icon, damage and material. Start loads the saved progress
 * over the scene's values and puts worn skins back on; later changes go through UseSkin,
 * StopUseSkin and AddCollectDetail, which update the record and the store together. Find guards
 * the indices for all of them, and Apply is the one place that touches the weapon.
 */
#include "combat/SkinManager.h"

#include <cmath>

#include "combat/ArmControllerScript.h"
#include "core/GameStore.h"
#include "core/StoreKeys.h"
#include "items/ItemData.h"
#include "localization/MultiLanguages.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace game {

// Builds the store key from the family, the item id and the skin index: item 7, skin 2 ends in
// "7-2". The weapon index is not checked here, so callers validate it first. An entry without a
// record uses id 0.
std::string SkinManager::Key(const char* family, int weaponIndex, int skinIndex) const {
    const ItemData* data = weaponSkins[static_cast<size_t>(weaponIndex)].weaponData.Get();
    return family + std::to_string(data ? data->itemID : 0) + "-" + std::to_string(skinIndex);
}

// Returns null for an index out of range, which the public methods treat as nothing to do. The
// pointer goes into the vector, so it must not be kept across a change of the list.
SkinManager::Skin* SkinManager::Find(int weaponIndex, int skinIndex) {
    if (weaponIndex < 0 || static_cast<size_t>(weaponIndex) >= weaponSkins.size()) return nullptr;
    auto& skins = weaponSkins[static_cast<size_t>(weaponIndex)].skins;
    if (skinIndex < 0 || static_cast<size_t>(skinIndex) >= skins.size()) return nullptr;
    return &skins[static_cast<size_t>(skinIndex)];
}

// The weapon record's icon, damage and look follow the worn skin (none: the defaults).
void SkinManager::Apply(WeaponSkins& entry, const Skin* worn) {
    if (ItemData* data = entry.weaponData.Get()) data->imageSprite = worn ? worn->imageShortcut : data->defaultSprite;
    if (ArmControllerScript* arm = entry.weapon.Get()) {
        arm->UpdateDamage(worn ? worn->damageMultiplicator : 1.0f);
        arm->UpdateMaterial(worn ? &worn->material : nullptr);
    }
}

void SkinManager::Start() {
    for (size_t w = 0; w < weaponSkins.size(); ++w) {
        WeaponSkins& entry = weaponSkins[w];
        for (size_t s = 0; s < entry.skins.size(); ++s) {
            Skin& skin = entry.skins[s];
            const int wi = static_cast<int>(w), si = static_cast<int>(s);
            skin.collectDetails = GameStore::GetInt(Key(keys::WeaponSkinsCollectedDetails, wi, si));
            skin.isCollected = GameStore::GetBool(Key(keys::WeaponSkinsIsCollect, wi, si));
            skin.isUsed = GameStore::GetBool(Key(keys::WeaponSkinsIsUsed, wi, si));
            // Only a worn skin is applied; a weapon with none keeps the look it already has.
            if (skin.isUsed) Apply(entry, &skin);
        }
    }
}

void SkinManager::UseSkin(int weaponIndex, int skinIndex) {
    Skin* skin = Find(weaponIndex, skinIndex);
    if (!skin) return;
    WeaponSkins& entry = weaponSkins[static_cast<size_t>(weaponIndex)];
    // The others come off first because StopUseSkin puts the weapon back to its defaults; run
    // after Apply, it would wipe the new skin's look and damage.
    for (size_t k = 0; k < entry.skins.size(); ++k)
        if (static_cast<int>(k) != skinIndex) StopUseSkin(weaponIndex, static_cast<int>(k));
    Apply(entry, skin);
    skin->isUsed = true;
    GameStore::SetBool(Key(keys::WeaponSkinsIsUsed, weaponIndex, skinIndex), true);
}

void SkinManager::StopUseSkin(int weaponIndex, int skinIndex) {
    Skin* skin = Find(weaponIndex, skinIndex);
    if (!skin) return;
    Apply(weaponSkins[static_cast<size_t>(weaponIndex)], nullptr);
    skin->isUsed = false;
    GameStore::SetBool(Key(keys::WeaponSkinsIsUsed, weaponIndex, skinIndex), false);
}

void SkinManager::AddCollectDetail(int weaponIndex, int skinIndex, int count) {
    Skin* skin = Find(weaponIndex, skinIndex);
    if (!skin) return;
    skin->collectDetails += count;
    GameStore::SetInt(Key(keys::WeaponSkinsCollectedDetails, weaponIndex, skinIndex), skin->collectDetails);
    // Reaching the price is enough: with priceCollect 3, two saved parts plus one collect the
    // skin. The flag is saved apart from the count.
    if (skin->collectDetails >= skin->priceCollect) {
        skin->isCollected = true;
        GameStore::SetBool(Key(keys::WeaponSkinsIsCollect, weaponIndex, skinIndex), true);
    }
}

bool SkinManager::CheckSkinCollected(int weaponIndex, int skinIndex) {
    const Skin* skin = Find(weaponIndex, skinIndex);
    return skin && skin->isCollected;
}

bool SkinManager::AnySkinIncomplete() const {
    for (const WeaponSkins& entry : weaponSkins)
        for (const Skin& skin : entry.skins)
            if (!skin.isCollected) return true;
    return false;
}

std::string SkinManager::DisplayName(const Skin& skin) {
    // A name the catalogue does not know comes back as null and is shown as it is.
    const std::string* text = MultiLanguages::Text(skin.name);
    return text ? *text : skin.name;
}

std::string SkinManager::DamageText(float damageMultiplicator) {
    // Whole percents rounded up (1.25 gives 25, 1.251 gives 26), but the
    // float's own noise is not a percent more: 1.2f is 1.2000000477, not 21 %.
    constexpr float kNoise = 1e-3f;
    const float scaled = damageMultiplicator * 100.0f;
    // The noise is taken off before rounding up, so a multiplier of 1 gives ceil(-0.001), shown as
    // "+0%".
    const float percent = std::ceil(scaled - 100.0f - kNoise);
    return "+" + std::to_string(static_cast<int>(percent)) + "% " + MultiLanguages::SKIN_DAMAGE();
}

EMBERLINE_REGISTER(SkinManager, platform::Behaviour) {
    t.Field("weaponSkins", &SkinManager::weaponSkins)
        .Method("UseSkin", &SkinManager::UseSkin)
        .Method("StopUseSkin", &SkinManager::StopUseSkin)
        .Method("AddCollectDetail", &SkinManager::AddCollectDetail)
        .Method("CheckSkinCollected", &SkinManager::CheckSkinCollected);
}

}  // namespace game
