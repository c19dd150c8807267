#pragma once
// One row of the level table: the level's root object, whether it may be
// entered, its price on the map, the multipliers the balance tables give it,
// and its place on the level map.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

struct Levels {
    platform::Ref<platform::GameObject> level;
    bool isOpen = false;
    int levelCost = 0;
    float levelMoneyMultiplier = 1;
    float levelDamageMultiplier = 1;
    float levelHealthMultiplier = 1;
    int serialNumber = 1;
    std::string levelName;
    std::string levelImage;  // sprite name (or "#RRGGBB") shown on the level map

    template <class V>
    static void Reflect(V& v) {
        v("level", &Levels::level);
        v("isOpen", &Levels::isOpen);
        v("levelCost", &Levels::levelCost);
        v("levelMoneyMultiplier", &Levels::levelMoneyMultiplier);
        v("levelDamageMultiplier", &Levels::levelDamageMultiplier);
        v("levelHealthMultiplier", &Levels::levelHealthMultiplier);
        v("serialNumber", &Levels::serialNumber);
        v("levelName", &Levels::levelName);
        v("levelImage", &Levels::levelImage);
    }
};

}  // namespace game
