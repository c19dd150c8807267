#pragma once
// Weapon skins: each weapon entry lists its skins; a skin is collected from
// skin parts found in the secret rooms and, once collected, may be worn. A
// worn skin changes the weapon's look, its icon on the weapon bar and
// multiplies its damage. At most one skin per weapon is worn. Progress is
// saved per weapon (item id) and skin index, and the worn skins are put on
// again whenever the game scene starts.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace game {

class ArmControllerScript;
class ItemData;

class SkinManager : public platform::Behaviour {
public:
    struct Skin {
        float damageMultiplicator = 1;
        platform::Material material;  // put on the weapon's meshes while worn
        std::string image;            // picture in the skins window
        std::string imageShortcut;    // icon on the weapon bar while worn
        std::string name;             // a text key of the catalogue (or a plain name)
        int priceCollect = 1;         // parts needed
        int collectDetails = 0;       // saved
        bool isCollected = false;     // saved
        bool isUsed = false;          // saved

        template <class V>
        static void Reflect(V& v) {
            v("damageMultiplicator", &Skin::damageMultiplicator);
            v("material", &Skin::material);
            v("image", &Skin::image);
            v("imageShortcut", &Skin::imageShortcut);
            v("name", &Skin::name);
            v("priceCollect", &Skin::priceCollect);
            v("collectDetails", &Skin::collectDetails);
            v("isCollected", &Skin::isCollected);
            v("isUsed", &Skin::isUsed);
        }
    };
    struct WeaponSkins {
        platform::Ref<ArmControllerScript> weapon;
        platform::Ref<ItemData> weaponData;
        std::vector<Skin> skins;

        template <class V>
        static void Reflect(V& v) {
            v("weapon", &WeaponSkins::weapon);
            v("weaponData", &WeaponSkins::weaponData);
            v("skins", &WeaponSkins::skins);
        }
    };

    std::vector<WeaponSkins> weaponSkins;

    void Start() override;

    void UseSkin(int weaponIndex, int skinIndex);
    void StopUseSkin(int weaponIndex, int skinIndex);
    void AddCollectDetail(int weaponIndex, int skinIndex, int count);
    bool CheckSkinCollected(int weaponIndex, int skinIndex);
    // True when some skin still lacks parts.
    bool AnySkinIncomplete() const;

    // The skin's name in the current language.
    static std::string DisplayName(const Skin& skin);
    // "+25% …": the damage a skin adds, in the current language.
    static std::string DamageText(float damageMultiplicator);

    Skin* Find(int weaponIndex, int skinIndex);

private:
    void Apply(WeaponSkins& entry, const Skin* worn);
    std::string Key(const char* family, int weaponIndex, int skinIndex) const;
};

}  // namespace game
