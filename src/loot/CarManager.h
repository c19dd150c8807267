#pragma once
// The car in the base and the five parts the player rebuilds it from, one
// per level serial number 0 … 4. Pieces of a part drop from zombies of its
// level, rationed over the waves: a level's next-loot-wave threshold must be
// reached by its completed waves, and after a drop it moves up by a random
// step. A complete part is installed from the car-parts window and its model
// appears on the car. Progress is saved at every change.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class TutorialManager;

class AdvertismentManager;
class GameplayManager;

class CarManager : public platform::Behaviour {
public:
    // One part of the car.
    struct CarDetails {
        std::string detailsIcon;  // icon in the window
        std::string detailsName;  // set at start from CAR_DETAIL_i
        int detailsCount = 1;     // pieces needed
        int detailsCollected = 0;
        int minWave = 1;  // threshold step after a drop: minWave … maxWave − 1
        int maxWave = 2;
        bool isCollected = false;                          // complete
        bool isShown = false;                              // installed
        platform::Ref<platform::GameObject> detailObject;  // its model on the car

        template <class V>
        static void Reflect(V& v) {
            v("detailsIcon", &CarDetails::detailsIcon);
            v("detailsName", &CarDetails::detailsName);
            v("detailsCount", &CarDetails::detailsCount);
            v("detailsCollected", &CarDetails::detailsCollected);
            v("minWave", &CarDetails::minWave);
            v("maxWave", &CarDetails::maxWave);
            v("isCollected", &CarDetails::isCollected);
            v("isShown", &CarDetails::isShown);
            v("detailObject", &CarDetails::detailObject);
        }
    };

    std::vector<CarDetails> carDetails;                       // index = level serial number
    std::vector<int> nextLootWave;                            // index = level index
    platform::Ref<platform::GameObject> spawnEffectTemplate;  // shown at the car when a part goes on
    platform::Ref<platform::Transform> spawnPosition;
    std::string detailName;
    platform::Ref<GameplayManager> gameManager;
    platform::Ref<AdvertismentManager> adManager;

    void Start() override;

    // After a zombie's death (the kill already counted): may a piece drop now?
    bool CheckSpawnLoot();
    // After a drop: the level's threshold moves up.
    void InitNextWaveForCurrentLevel();
    // The piece pickup.
    void AddDetail();
    int GetDetailCollected();
    int GetDetailCount();
    // Installs every complete part not yet installed.
    void ShowCarPart();

    // The part of the current level: its serial number, or 0 while the main tutorial runs; −1 for none.
    int CurrentPartIndex();

private:
    bool MainTutorial(int stage);
    bool CarTutorial(int stage);
    CarDetails* Part(int index);
    platform::Ref<TutorialManager> tutorialManager_;
};

}  // namespace game
