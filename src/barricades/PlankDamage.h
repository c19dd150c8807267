#pragma once
// One nailed plank: its health from the balance tables (1 for a plank nailed
// during the tutorial), the slot it sits in, and its breaking. Zombie blows
// take its health; on the next frame at zero it frees its slot, leaves
// debris and is gone.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class PlankDamage : public platform::Behaviour {
public:
    int plankID = 0;  // the plank kind
    float HP = 100;
    float currentHP = 100;
    int indexPlank = -1;                                // its slot
    int indexPlace = -1;                                // its place's placeIndex
    bool onPlace = false;                               // locked in
    bool isTutorial = false;                            // nailed while the tutorial ran
    platform::Ref<platform::GameObject> destroyEffect;  // debris when it breaks

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ApplyDamage(float damage);
    void DestroyPlank();

    // Every plank of the scene in the order they were made (the engine's
    // enumeration order), for the places' search without a scene walk.
    static const std::vector<platform::Ref<PlankDamage>>& All();

private:
    bool broken_ = false;
};

}  // namespace game
