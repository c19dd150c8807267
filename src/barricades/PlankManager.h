#pragma once
// The plank kinds: which ones the player owns, which one is nailed, what
// each is called and costs. Kind 0 is owned from the start; further kinds are
// bought once each and are used from the moment they are bought.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace game {

class GameplayManager;

class PlankManager : public platform::Behaviour {
public:
    // One kind, in list order: the index is the kind's id.
    struct Planks {
        platform::Ref<platform::GameObject> plankTemplate;  // what a nail creates
        std::string image;                                  // the shop row's icon
        std::string name;                                   // from the text catalogue
        int price = 0;                                      // from the balance tables
        bool isBuying = false;                              // owned
        template <class V>
        static void Reflect(V& v) {
            v("plankTemplate", &Planks::plankTemplate);
            v("image", &Planks::image);
            v("name", &Planks::name);
            v("price", &Planks::price);
            v("isBuying", &Planks::isBuying);
        }
    };

    int currentPlankID = 0;
    std::vector<Planks> planks;
    platform::Ref<GameplayManager> gameManager;

    void Awake() override;

    // The current kind's template (the store's choice read afresh); kind 0's
    // when the stored choice is not a kind of the list.
    platform::Ref<platform::GameObject> GetCurrentPlank();
    void BuyPlank(int id);
    void SetCurrentPlank(int id);
    void PlankInventoryUpdate();

    // The text key of kind `id`: "PLANK_0" … "PLANK_4", kinds from 5 on share "PLANK_0".
    static std::string NameKey(int id);

private:
    bool IsKind(int id) const { return id >= 0 && static_cast<size_t>(id) < planks.size(); }
};

}  // namespace game
