/*
 * Checks that the text address made for an object leads back to that same object, both through the
 * plain lookups and through the reference codec. SetUp fills the active and the kept scene with
 * same-named objects, and the tests compare addresses and lookup results with the saved pointers.
 * A '#n' step counts from zero among siblings of one name, so the order of the Create calls fixes
 * the expected strings and has to stay as it is.
 */
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {
class AddressedThing : public Behaviour {
public:
    Ref<GameObject> target;
};
EMBERLINE_REGISTER(AddressedThing, Behaviour) { t.Field("target", &AddressedThing::target); }
}  // namespace

// Two roots named Pool (the second holding three look-alike Zombies, one
// inactive), a Pool kept across loads, and an object whose own name holds a '#'.
class ObjectAddressTest : public EngineFixture {
protected:
    GameObject* firstPool = nullptr;
    GameObject* secondPool = nullptr;
    GameObject* keptPool = nullptr;
    // Kept in creation order, so an index here equals the number after '#' until one of the
    // zombies is destroyed.
    std::vector<GameObject*> zombies;  // under the second pool
    GameObject* odd = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        firstPool = GameObject::Create("Pool");
        GameObject::Create("Zombie", firstPool->transform());
        secondPool = GameObject::Create("Pool");
        for (int i = 0; i < 3; ++i) {
            GameObject* z = GameObject::Create("Zombie", secondPool->transform());
            z->tag = "Enemy";
            // The body gets no tag, so a search for Enemy gives three objects while a search for
            // the name Zombie counts the bodies too.
            GameObject::Create("Zombie", z->transform());  // the body mesh, named like its zombie
            zombies.push_back(z);
        }
        // An inactive zombie still holds place 1, so the last one stays at Zombie#2.
        zombies[1]->SetActive(false);
        // No sibling shares this whole name, so its address gets no extra number and '#1' has to
        // be read as part of the name.
        odd = GameObject::Create("Odd#1", secondPool->transform());
        keptPool = GameObject::Create("Pool");
        DontDestroyOnLoad(keptPool);
    }

    // Every object of both scenes.
    static std::vector<GameObject*> Everything() {
        std::vector<GameObject*> all;
        SceneManager& sm = SceneManager::Instance();
        for (Scene* s : {sm.activeScene(), sm.keptScene()})
            for (GameObject* o : s->Objects()) all.push_back(o);
        return all;
    }
};

TEST_F(ObjectAddressTest, EveryAddressReadsBackToItsOwnObject) {
    for (GameObject* o : Everything()) {
        const std::string address = AddressOf(o);
        EXPECT_EQ(FindByNameOrPath(address), o) << address;
        std::string error;
        EXPECT_EQ(FindUniqueObject(address, error), o) << address << ": " << error;
    }
    EXPECT_EQ(AddressOf(zombies[2]), "/Pool#1/Zombie#2");
    EXPECT_EQ(AddressOf(zombies[2]->transform()->GetChild(0)->gameObject()), "/Pool#1/Zombie#2/Zombie")
        << "a name nobody beside it shares stays plain";
    EXPECT_EQ(AddressOf(keptPool), "/Pool#2") << "the kept scene's roots follow the active scene's";
    EXPECT_EQ(AddressOf(odd), "/Pool#1/Odd#1");
}

TEST_F(ObjectAddressTest, LookupsOfAddressesAndPlainPaths) {
    struct Case {
        const char* text;
        GameObject* expected;
    };
    // A place ties its step to one object. In "/Pool/Zombie#2" the first Pool has a single Zombie,
    // so the search goes on to the second Pool, while "/Pool#0/Zombie#1" is tied to the first Pool
    // and gives null. Doubled slashes read as one.
    const std::vector<Case> cases = {
        {"/Pool/Zombie", firstPool->transform()->GetChild(0)->gameObject()},  // plain paths as before
        {"/Pool#1/Zombie#1", zombies[1]},                                     // inactive ones too
        {"/Pool/Zombie#2", zombies[2]},                                       // a step without a place tries every Pool
        {"/Pool#1/Zombie#2/Zombie", zombies[2]->transform()->GetChild(0)->gameObject()},
        {"//Pool#1//Zombie#0", zombies[0]},
        {"/Pool#1/Odd#1", odd},  // a name written out wins over a place
        {"/Pool#1/Zombie#3", nullptr},
        {"/Pool#3", nullptr},
        {"/Pool#0/Zombie#1", nullptr},  // the place is not searched for in other Pools
        {"/Pool#1/Zombie#x", nullptr},  // not a place: the name "Zombie#x"
        {"/Pool#1/Zombie#", nullptr},
        {"/Pool#1/Zombie#99999999999999999999", nullptr},
        {"/", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(FindByNameOrPath(c.text), c.expected) << c.text;
}

TEST_F(ObjectAddressTest, AnObjectBeingDestroyedGivesUpItsPlace) {
    Destroy(zombies[0]);
    // The object itself goes at the end of the frame, but the numbering skips it at once: place 1
    // becomes 0 before a frame has run.
    EXPECT_EQ(AddressOf(zombies[1]), "/Pool#1/Zombie#0");
    EXPECT_EQ(FindByNameOrPath("/Pool#1/Zombie#0"), zombies[1]);
    EXPECT_EQ(FindAllByTag("Enemy"), (std::vector<GameObject*>{zombies[1], zombies[2]}));
    Frames(1);
    // The actual removal must not shift the numbers a second time: zombies[2] goes from place 2 to
    // 1, not to 0.
    EXPECT_EQ(AddressOf(zombies[2]), "/Pool#1/Zombie#1");
    EXPECT_EQ(FindByNameOrPath("/Pool#1/Zombie#1"), zombies[2]);
}

TEST_F(ObjectAddressTest, FindAllTakesInactiveObjectsAndBothScenes) {
    EXPECT_EQ(FindAllByName("Pool"), (std::vector<GameObject*>{firstPool, secondPool, keptPool}));
    EXPECT_EQ(FindAllByName("Zombie").size(), 7u) << "one under the first pool, three zombies and their bodies";
    EXPECT_EQ(FindAllByTag("Enemy"), zombies);
    EXPECT_TRUE(FindAllByName("Nobody").empty());
}

TEST_F(ObjectAddressTest, ReferencesPrintAsAddressesThatReadBack) {
    auto* thing = zombies[2]->AddComponent<AddressedThing>();
    thing->target = zombies[1];
    EXPECT_EQ(RefAddressOf(thing), "@/Pool#1/Zombie#2:AddressedThing");
    EXPECT_EQ(RefAddressOf(zombies[1]->transform()), "@/Pool#1/Zombie#1:Transform");
    const FieldInfo* field = thing->typeInfo()->FindField("target");
    ASSERT_NE(field, nullptr);
    // The field refers to a GameObject, so its text has no ':Type' ending, unlike the component
    // references above.
    EXPECT_EQ(field->get(*thing, AddressRefCodec::Instance()), "@/Pool#1/Zombie#1");
    std::string error;
    ASSERT_TRUE(field->set(*thing, "@/Pool#1/Zombie#0", AddressRefCodec::Instance(), error)) << error;
    EXPECT_EQ(thing->target.Get(), zombies[0]);
    EXPECT_EQ(AddressRefCodec::Instance().Decode("@/Pool#1/Zombie#2:AddressedThing", error), thing);
    // The pool has no place 7, so Decode returns null and leaves a message in error.
    EXPECT_EQ(AddressRefCodec::Instance().Decode("@/Pool#1/Zombie#7", error), nullptr);
    EXPECT_FALSE(error.empty());
}
