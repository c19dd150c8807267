/*
 * Small prefab and scene files are written to a temporary asset root and loaded through
 * SceneManager, and the resulting objects are checked by path, field value and reference. Two
 * registered behaviours let the JSON name their types and set their fields, and their Awake
 * methods append to one shared list that records the wake order. That list and the static flag in
 * Keeper outlive a scene and a test, so SetUp resets them before a scene is loaded. Faulty files
 * are read twice over, by the loader, which must keep the current scene, and by the validator,
 * which must name what is wrong.
 */
#include <filesystem>
#include <fstream>

#include "platform/assets/AssetValidator.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {
int gAwakes = 0;
// Keeper adds its id and Wired its object's name, so one list shows the order across both types.
std::vector<std::string> gAwakeOrder;

// The static flag survives a scene change. The first copy sets it and moves its object out of the
// scene's lifetime; a later copy finds it set and destroys its own object.
class Keeper : public Behaviour {
public:
    static inline bool initialized = false;
    std::string id;
    void Awake() override {
        // Logged ahead of the duplicate check, so a copy that removes itself still leaves its id
        // in the list.
        gAwakeOrder.push_back(id);
        if (initialized) {  // a second copy from a reloaded scene removes itself
            Destroy(gameObject());
            return;
        }
        initialized = true;
        DontDestroyOnLoad(gameObject());
    }
};
EMBERLINE_REGISTER(Keeper, Behaviour) { t.Field("id", &Keeper::id); }

class Wired : public Behaviour {
public:
    Ref<GameObject> other;
    Ref<Transform> point;
    Ref<Wired> peer;
    float speed = 1;
    int hp = 10;
    void Awake() override {
        ++gAwakes;
        gAwakeOrder.push_back(gameObject()->name);
        // Stored at this moment because a look after the load could not tell whether the reference
        // was set before or after Awake.
        awakeSawPeer = peer.Get() != nullptr;
    }
    bool awakeSawPeer = false;
};
EMBERLINE_REGISTER(Wired, Behaviour) {
    t.Field("other", &Wired::other)
        .Field("point", &Wired::point)
        .Field("peer", &Wired::peer)
        .Field("speed", &Wired::speed)
        .Field("hp", &Wired::hp);
}

// An ofstream does not create directories, so they are made first. The stream is a temporary that
// closes at the end of the statement, so the file is complete before a loader opens it.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}
}  // namespace

class SceneLoadingTest : public EngineFixture {
protected:
    std::filesystem::path root;
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps test processes that run side by side out of each other's files.
        root = std::filesystem::path(EMBERLINE_TEST_TMP) / ("assets-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        // The root sets speed to 2.5 and leaves hp at the C++ default of 10, while Head sets hp to
        // 3. "@./Head" fills a Transform reference and "@./Head:Wired" a component reference on
        // the same child.
        Write(root / "prefabs/walker.json", R"({
          "name": "Walker", "tag": "Enemy", "layer": 8,
          "components": [ { "type": "Wired", "speed": 2.5, "point": "@./Head", "peer": "@./Head:Wired" } ],
          "children": [ { "name": "Head", "tag": "EnemyHead", "components": [ { "type": "Wired", "hp": 3 } ] } ]
        })");
        // Z1 refers to Target, which is listed after it, and Target refers back to Z1's Head.
        // Neither listing order would satisfy both, so references can only be resolved once the
        // objects exist.
        Write(root / "scenes/One.json", R"({ "objects": [
          { "name": "Manager", "components": [ { "type": "Keeper", "id": "first" } ] },
          { "name": "Level", "children": [
              { "prefab": "walker", "name": "Z1", "transform": { "position": [1, 0, 2] },
                "overrides": { "": { "Wired.hp": 50, "Wired.other": "@Target" }, "Head": { "active": false } } },
              { "name": "Target", "components": [ { "type": "Wired", "other": "@/Level/Z1/Head" } ] } ] }
        ] })");
        // Has a Manager of its own, so loading it after One produces a second Keeper.
        Write(root / "scenes/Two.json", R"({ "objects": [
          { "name": "Manager", "components": [ { "type": "Keeper", "id": "second" } ] },
          { "name": "Other" } ] })");
        // Four separate faults: an unregistered type, a misspelt field, text where hp needs an
        // int, and a reference to an object that does not exist.
        Write(root / "scenes/Broken.json", R"({ "objects": [
          { "name": "X", "components": [ { "type": "NoSuchType" }, { "type": "Wired", "speedy": 1, "hp": "lots",
            "other": "@/Nowhere" } ] } ] })");
        // The escaped newline puts the syntax error on the second line, which is the line number
        // the error text must carry.
        Write(root / "scenes/BadJson.json", "{ \"objects\": [ \n { \"name\": } ] }");
        AssetPaths::SetRootForTests(root.string());
        InstallSceneLoader();
        // Left true by an earlier test in the same process, this flag would make the very first
        // Manager destroy itself.
        Keeper::initialized = false;
        gAwakes = 0;
        gAwakeOrder.clear();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        AssetPaths::SetRootForTests("");
        std::filesystem::remove_all(root);
    }
};

TEST_F(SceneLoadingTest, PrefabInstancesOverridesAndReferencesResolve) {
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("One"));
    GameObject* z1 = GameObject::Find("/Level/Z1");
    ASSERT_NE(z1, nullptr);
    EXPECT_EQ(z1->tag, "Enemy");
    EXPECT_EQ(z1->layer, 8);
    EXPECT_FLOAT_EQ(z1->transform()->position().z, 2.0f);
    auto* w = z1->GetComponent<Wired>();
    // Looked up by full path, Head must be found although the override has made it inactive.
    GameObject* head = GameObject::Find("/Level/Z1/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_FALSE(head->activeSelf()) << "override of the child's active flag";
    EXPECT_FLOAT_EQ(w->speed, 2.5f) << "prefab value";
    EXPECT_EQ(w->hp, 50) << "override wins";
    EXPECT_EQ(w->point.Get(), head->transform()) << "@./ is relative to the prefab root";
    EXPECT_EQ(w->peer.Get(), head->GetComponent<Wired>());
    EXPECT_EQ(w->other.Get(), GameObject::Find("Target")) << "@Name";
    EXPECT_TRUE(w->awakeSawPeer) << "references are set before any Awake";
    // The reference back from Target, which crosses into a child made from the prefab.
    EXPECT_EQ(GameObject::Find("Target")->GetComponent<Wired>()->other.Get(), head);
    EXPECT_EQ(head->GetComponent<Wired>()->hp, 3);
    // Awake runs in file order, for active objects only (the head is inactive).
    EXPECT_EQ(gAwakeOrder, (std::vector<std::string>{"first", "Z1", "Target"}));
}

TEST_F(SceneLoadingTest, KeptObjectsSurviveLoadsAndDuplicatesRemoveThemselves) {
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("One"));
    GameObject* keeper = GameObject::Find("Manager");
    ASSERT_NE(keeper, nullptr);
    // A Ref can be asked later whether its object still exists, which a raw pointer cannot answer
    // once the object is gone.
    Ref<GameObject> kept(keeper);
    auto load = SceneManager::Instance().LoadSceneAsync("Two");
    EXPECT_EQ(ActiveScene().name(), "One") << "the old scene stays until the load has finished";
    // The load advances while frames run. The cap of 200 turns a load that never finishes into a
    // failed assertion instead of a hang.
    for (int i = 0; i < 200 && !load->isDone; ++i) Frames(1);
    ASSERT_TRUE(load->isDone);
    EXPECT_FALSE(load->failed) << load->error;
    EXPECT_EQ(ActiveScene().name(), "Two");
    EXPECT_EQ(GameObject::Find("Level"), nullptr);
    EXPECT_TRUE(kept) << "kept across the load";
    // Destroy takes effect at the end of a frame, so one more is run. Two untagged objects then
    // remain: the kept Manager and Other.
    Frames(1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 2u) << "the second Manager destroyed itself";
    EXPECT_EQ(GameObject::Find("Manager"), kept.Get());
    EXPECT_EQ(gAwakeOrder.back(), "second");
}

TEST_F(SceneLoadingTest, BadScenesReportClearlyAndKeepTheCurrentScene) {
    // A good scene is loaded first, so that there is a current scene for the failures to leave in
    // place.
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Two"));
    std::string error;
    EXPECT_FALSE(SceneManager::Instance().LoadSceneNow("BadJson", &error));
    EXPECT_NE(error.find("BadJson.json:2"), std::string::npos) << error;
    EXPECT_FALSE(SceneManager::Instance().LoadSceneNow("../etc/passwd", &error));
    // An asynchronous load of an absent scene still hands back a load object, and the failure
    // shows in its flag once it is done.
    auto load = SceneManager::Instance().LoadSceneAsync("Missing");
    for (int i = 0; i < 100 && !load->isDone; ++i) Frames(1);
    EXPECT_TRUE(load->failed);
    EXPECT_EQ(ActiveScene().name(), "Two");

    ValidationReport report;
    // The validator has to go on past the first fault, since all four messages are expected in a
    // single summary.
    AssetValidator::ValidateScene("Broken", report);
    const std::string summary = report.Summary();
    for (const char* expected :
         {"unknown component type NoSuchType", "no field 'speedy'", "Wired.hp", "no object /Nowhere"})
        EXPECT_NE(summary.find(expected), std::string::npos) << expected << "\n" << summary;
    // One report collects the findings for both the scene and the prefab, so a problem in either
    // makes ok() false.
    ValidationReport good;
    AssetValidator::ValidateScene("One", good);
    AssetValidator::ValidatePrefab("walker", good);
    EXPECT_TRUE(good.ok()) << good.Summary();
}
