// The long-term goals in the real game scene, played from a live console as
// a player would: a secret room opened, filled, looted and refilled by the
// device clock; car-part pieces dropped by a real kill and installed at the
// car; skins collected, worn and swapped in the skins shop.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/DateTime.h"
#include "platform/store/DateForm.h"
#include "support/LiveGame.h"
#include "support/RunGame.h"

using platform::DateTime;
using platform::Json;

namespace {

class LootFlowTest : public GameRunTest {
protected:
    LootFlowTest() : GameRunTest("lootflow.db") {}

    Json Ok(LiveGame& game, const std::string& command) {
        Json answer = game.Send(command);
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer.dump() << "\n" << game.Transcript();
        return answer;
    }
    Json Get(LiveGame& game, const std::string& path) { return Ok(game, "get " + path)["value"]; }
    int Count(LiveGame& game, const std::string& name) {
        return Ok(game, "find-all " + name + " active")["count"].get<int>();
    }
    Json Stored(LiveGame& game, const std::string& key) { return Ok(game, "store get " + key)["value"]; }
    // A stored moment (ticks as decimal text) as "YYYY-MM-DDTHH:MM:SS".
    std::string StoredMoment(LiveGame& game, const std::string& key) {
        const Json v = Stored(game, key);
        if (!v.is_string()) return "absent";
        int64_t value = 0;
        if (!platform::DateForm::TryParse(v.get<std::string>(), value)) return "unreadable";
        return platform::DateForm::Decode(value).ToIso();
    }
    // "HH:MM:SS" as seconds; -1 for any other text.
    static int Seconds(const Json& text) {
        if (!text.is_string()) return -1;
        int h = 0, m = 0, s = 0;
        if (std::sscanf(text.get<std::string>().c_str(), "%d:%d:%d", &h, &m, &s) != 3) return -1;
        return h * 3600 + m * 60 + s;
    }
    void EnterGame(LiveGame& game, int level) {
        Ok(game, "frames 2");
        Ok(game, "load GameScene");
        Ok(game, "frames 10");  // a scene already running answers for the old one until the new replaces it
        Ok(game, "wait-until GameplayManager.currentLevel == 0 5");
        if (level != 0) Ok(game, "call GameplayManager.SwitchLevel " + std::to_string(level));
        Ok(game, "frames 2");
    }
    // The loot objects a zone made (the templates are not in play).
    int RoomLoot(LiveGame& game) {
        return Count(game, "WeaponLoot") + Count(game, "MoneyLoot") + Count(game, "MedicBagLoot");
    }
};

}  // namespace

TEST_F(LootFlowTest, ASecretRoomFillsAfterItsDoorOpensAndRefillsSixHoursOfDeviceTimeAfterAPickup) {
    const int levelLoot = [&] {
        LiveGame game(Args() + " --clock 2026-06-01T17:30:00");
        EnterGame(game, 1);
        const int before = RoomLoot(game);  // the level's own pickups
        // Away from the lever the button is not offered; by the lever it is.
        EXPECT_EQ(Get(game, "SecretButton:WidgetGroup.interactable"), false);
        Ok(game, "teleport SecretDoor_1");
        Ok(game, "frames 3");
        EXPECT_EQ(Get(game, "SecretButton:WidgetGroup.alpha"), 1.0);
        EXPECT_EQ(Ok(game, "press SecretButton")["clicked"], true);
        Ok(game, "frames 2");
        EXPECT_EQ(Get(game, "SecretButton:WidgetGroup.alpha"), 0.0) << "the lever is pulled once a visit";
        EXPECT_EQ(Ok(game, "press SecretButton")["clicked"], false);
        EXPECT_EQ(Get(game, "/Level_1/Secrets/SecretLever_1/Lever:Animator.enabled"), true);
        // The first object 2.5 s after the door opens, then one every 0.5 s.
        const std::pair<double, int> timeline[] = {{2.3, 0}, {0.4, 1}, {0.5, 2}, {0.5, 3}, {1.0, 3}};
        for (const auto& [wait, expected] : timeline) {
            Ok(game, "seconds " + std::to_string(wait));
            EXPECT_EQ(RoomLoot(game) - before, expected) << game.Transcript();
        }
        EXPECT_EQ(Get(game, "/Level_1/SecretDoorWings_1/Wing_North:Animator.enabled"), true);
        EXPECT_EQ(Get(game, "LootAura_1:GameObject.activeSelf"), true);
        EXPECT_EQ(Get(game, "LootTimer_1:TextMesh.text"), "");
        EXPECT_EQ(StoredMoment(game, "TimeLastLoot1"), "1970-01-01T00:00:00") << "a first visit is due";

        // A pickup starts the six-hour countdown; the other objects stay.
        const Json copies = Ok(game, "find-all WeaponLoot active")["paths"];
        EXPECT_FALSE(copies.empty());
        Ok(game, "teleport " + copies[0].get<std::string>());
        Ok(game, "seconds 1");
        const int remaining = RoomLoot(game) - before;
        EXPECT_LT(remaining, 3);
        const std::string firstPickup = StoredMoment(game, "TimeLastLoot1");
        EXPECT_EQ(firstPickup.substr(0, 11), "2026-06-01T");
        const int left = Seconds(Get(game, "LootTimer_1:TextMesh.text"));
        EXPECT_GE(left, 6 * 3600 - 3);
        EXPECT_LT(left, 6 * 3600);
        EXPECT_EQ(Get(game, "LootAura_1:GameObject.activeSelf"), false);
        EXPECT_EQ(Stored(game, "SkinsCountCollected"), 1);
        // The reminder goes at 13:00 of the day whose 23:30 the room is due.
        EXPECT_EQ(StoredMoment(game, "SecretRoomNotificationLastDate"), "2026-06-01T13:00:00");
        // Loot left in the room can still be taken; the running countdown is not restarted.
        if (remaining > 0) {
            Ok(game, "seconds 3");
            std::string other;
            for (const char* kind : {"WeaponLoot", "MoneyLoot", "MedicBagLoot"}) {
                const Json paths = Ok(game, std::string("find-all ") + kind + " active")["paths"];
                if (other.empty() && !paths.empty()) other = paths[0].get<std::string>();
            }
            Ok(game, "teleport " + other);
            Ok(game, "frames 3");
            EXPECT_GT(StoredMoment(game, "TimeLastLoot1"), firstPickup) << game.Transcript();
            EXPECT_LT(Seconds(Get(game, "LootTimer_1:TextMesh.text")), left - 2);
        }
        return before;
    }();

    // Two hours later by the device clock: about four hours are left.
    {
        LiveGame game(Args() + " --clock 2026-06-01T19:30:00");
        EnterGame(game, 1);
        const int left = Seconds(Get(game, "LootTimer_1:TextMesh.text"));
        EXPECT_NEAR(left, 4 * 3600, 30);
        // The door is closed again in a new visit, and the room is not due: nothing fills.
        EXPECT_EQ(Get(game, "SecretDoor_1:SecretsOpen.isOpened"), false);
        Ok(game, "teleport SecretDoor_1");
        Ok(game, "frames 3");
        Ok(game, "press SecretButton");
        Ok(game, "seconds 4");
        EXPECT_EQ(RoomLoot(game), levelLoot);
        // Six hours on, a new visit finds it due and the open door fills it.
        Ok(game, "clock advance 14460");
        EnterGame(game, 1);
        EXPECT_EQ(Get(game, "LootTimer_1:TextMesh.text"), "");
        Ok(game, "teleport SecretDoor_1");
        Ok(game, "frames 3");
        Ok(game, "press SecretButton");
        Ok(game, "seconds 4");
        EXPECT_EQ(RoomLoot(game) - levelLoot, 3);
    }
}

TEST_F(LootFlowTest, AKillDropsAPieceOnceTheLevelsThresholdIsReachedAndTheWindowInstallsTheCompletePart) {
    LiveGame game(Args());
    EnterGame(game, 0);
    const Json thresholds = Get(game, "CarManager.nextLootWave");
    ASSERT_TRUE(thresholds.is_array());
    ASSERT_EQ(thresholds.size(), 7u);
    EXPECT_EQ(thresholds[1], 1) << "level 1 waits for one completed wave";
    EXPECT_EQ(Stored(game, "NextLootWave"), thresholds);
    Ok(game, "call GameplayManager.SwitchLevel 1");
    ASSERT_EQ(Ok(game, "wait-until GameplayManager.isWave == true 15")["ok"], true);
    Ok(game, "set GameplayManager.randomZombie 0");
    EXPECT_EQ(Ok(game, "call CarManager.CheckSpawnLoot")["value"], false) << "no wave of level 1 completed yet";
    Ok(game, "set GameplayManager.wavesOnLevels [0, 1, 0, 0, 0, 0, 0]");
    EXPECT_EQ(Ok(game, "call CarManager.CheckSpawnLoot")["value"], true);

    // A real kill drops the piece and raises the threshold by 2 or 3.
    std::string zombie;
    for (int i = 0; i < 40 && zombie.empty(); ++i) {
        const Json inPlay = Ok(game, "find-all tag:Enemy active")["paths"];
        if (!inPlay.empty())
            zombie = inPlay[0].get<std::string>();
        else
            Ok(game, "seconds 0.25");
    }
    ASSERT_FALSE(zombie.empty()) << game.Transcript();
    Ok(game, "call " + zombie + ":DamageManager.ApplyDamage 100000");
    Ok(game, "frames 3");
    ASSERT_EQ(Count(game, "CarDetailLoot"), 1) << game.Transcript();
    const int raised = Get(game, "CarManager.nextLootWave[1]").get<int>();
    EXPECT_TRUE(raised == 3 || raised == 4) << raised;
    EXPECT_EQ(Stored(game, "NextLootWave")[1], raised);

    // Walking onto it collects it: 1 of the wheels' 3 pieces.
    Ok(game, "teleport /CarDetailLoot");
    Ok(game, "frames 3");
    EXPECT_EQ(Count(game, "CarDetailLoot"), 0);
    EXPECT_EQ(Stored(game, "CarDetailsCollected1"), 1);
    EXPECT_EQ(Ok(game, "call CarManager.GetDetailCount")["value"], 3);
    Ok(game, "call CarManager.AddDetail");

    // At the car: 2/3 and nothing to install, then the third piece completes the part.
    Ok(game, "call GameplayManager.SwitchLevel 0");
    Ok(game, "frames 2");
    Ok(game, "teleport CarZone");
    Ok(game, "seconds 1");
    EXPECT_EQ(Get(game, "CarDetailsWindow:GameObject.activeSelf"), true);
    // A player past the first-launch tutorial has the body on already: the wheels lead the list.
    const std::string wheels = "/Canvas/CarDetailsWindow/Content/DetailItem#0";
    EXPECT_EQ(Ok(game, "text " + wheels + "/Count")["text"], "2/3");
    EXPECT_EQ(Ok(game, "text " + wheels + "/Name")["text"], "Wheels");
    EXPECT_EQ(Ok(game, "press ButtonInstall")["clicked"], false) << "no part is complete";
    Ok(game, "store set CarDetailsCollected1 3");
    Ok(game, "store set CarDetailsIsCollected1 true");
    Ok(game, "press CarDetailsClose");
    Ok(game, "seconds 1");
    EnterGame(game, 0);
    Ok(game, "teleport CarZone");
    Ok(game, "seconds 1");
    EXPECT_EQ(Ok(game, "text " + wheels + "/Count")["text"], "3/3");
    EXPECT_EQ(Get(game, wheels + ":Image.sprite"), "row_done");
    EXPECT_EQ(Get(game, wheels + "/Done:Image.enabled"), true);
    EXPECT_EQ(Get(game, "/Level_0/Garage/Car/Detail_Wheels:GameObject.activeSelf"), false);
    EXPECT_EQ(Ok(game, "press ButtonInstall")["clicked"], true);
    Ok(game, "frames 2");
    EXPECT_EQ(Get(game, "/Level_0/Garage/Car/Detail_Wheels:GameObject.activeSelf"), true);
    EXPECT_EQ(Stored(game, "CarDetailsIsShown1"), 1);
    EXPECT_EQ(Count(game, "DetailItem"), 3) << "the installed part leaves the list";
    EXPECT_EQ(Get(game, "ButtonInstall:Button.interactable"), false);
}

TEST_F(LootFlowTest, WearingASkinChangesTheWeaponInHandAndTheNextSkinTakesItOff) {
    LiveGame game(Args());
    Ok(game, "frames 2");
    for (const char* key : {"WeaponSkinsCollectedDetails-2-0 5", "WeaponSkinsIsCollect-2-0 true",
                            "WeaponSkinsCollectedDetails-2-1 3", "WeaponSkinsIsCollect-2-1 true"})
        Ok(game, std::string("store set ") + key);
    EnterGame(game, 0);
    const int base = Get(game, "Pistol:ArmControllerScript.damage").get<int>();
    const Json plainLook = Get(game, "/Player/MainCamera/ItemsCamera/Pistol/Arm/Slide:MeshRenderer.material.color");
    Ok(game, "teleport SkinsShop");
    Ok(game, "frames 3");
    EXPECT_EQ(Ok(game, "press ShopButton")["clicked"], true);
    Ok(game, "seconds 1");
    EXPECT_EQ(Get(game, "SkinsShopWindow:GameObject.activeSelf"), true);
    const std::string gold = "/Canvas/SkinsShopWindow/Content/SkinItem#0",
                      camo = "/Canvas/SkinsShopWindow/Content/SkinItem#1";
    EXPECT_EQ(Ok(game, "text " + gold + "/Damage")["text"], "+25% damage");
    EXPECT_EQ(Ok(game, "text " + gold + "/Price")["text"], "Parts 5 / 5");

    EXPECT_EQ(Ok(game, "press " + gold + "/UseButton")["clicked"], true);
    Ok(game, "frames 2");
    EXPECT_EQ(Get(game, "Pistol:ArmControllerScript.currentDamage"),
              static_cast<int>(static_cast<float>(base) * 1.25f));
    EXPECT_EQ(Get(game, "Pistol:ItemData.imageSprite"), "icon_pistol_gold");
    EXPECT_NE(Get(game, "/Player/MainCamera/ItemsCamera/Pistol/Arm/Slide:MeshRenderer.material.color"), plainLook);
    EXPECT_EQ(Get(game, gold + "/UseButton:Button.interactable"), false) << "a worn skin cannot be worn again";
    EXPECT_EQ(Ok(game, "text " + gold + "/UseButton/Caption")["text"], "Use");

    EXPECT_EQ(Ok(game, "press " + camo + "/UseButton")["clicked"], true);
    Ok(game, "frames 2");
    EXPECT_EQ(Stored(game, "WeaponSkinsIsUsed-2-0"), 0);
    EXPECT_EQ(Stored(game, "WeaponSkinsIsUsed-2-1"), 1);
    EXPECT_EQ(Get(game, "Pistol:ArmControllerScript.currentDamage"),
              static_cast<int>(static_cast<float>(base) * 1.15f));
    EXPECT_EQ(Get(game, "Pistol:ItemData.imageSprite"), "icon_pistol_camo");

    // The worn skin comes back with the next visit of the game scene, in Chinese too.
    Ok(game, "call Translate.ChooseLanguage 7");
    EnterGame(game, 0);
    EXPECT_EQ(Get(game, "Pistol:ArmControllerScript.currentDamage"),
              static_cast<int>(static_cast<float>(base) * 1.15f));
    Ok(game, "teleport SkinsShop");
    Ok(game, "frames 3");
    Ok(game, "press ShopButton");
    Ok(game, "seconds 1");
    EXPECT_EQ(Ok(game, "text " + gold + "/Damage")["text"], "+25% 伤害");
    EXPECT_EQ(Ok(game, "text " + gold + "/UseButton/Caption")["text"], "使用");
}

TEST_F(LootFlowTest, AZombieThatFallsOutOfTheHallIsKilledByTheVolumeBelowAndCountedOnce) {
    LiveGame game(Args());
    EnterGame(game, 1);
    ASSERT_EQ(Ok(game, "wait-until GameplayManager.isWave == true 15")["ok"], true);
    std::string zombie;
    for (int i = 0; i < 40 && zombie.empty(); ++i) {
        const Json inPlay = Ok(game, "find-all tag:Enemy active")["paths"];
        if (!inPlay.empty())
            zombie = inPlay[0].get<std::string>();
        else
            Ok(game, "seconds 0.25");
    }
    ASSERT_FALSE(zombie.empty()) << game.Transcript();
    const int kills = Get(game, "GameplayManager.killCount").get<int>();
    const Json at = Get(game, zombie + ":Transform.position");
    Ok(game, "set " + zombie + ":Transform.position [" + std::to_string(at[0].get<double>()) + ", -12, " +
                 std::to_string(at[2].get<double>()) + "]");
    Ok(game, "seconds 1");
    EXPECT_EQ(Get(game, zombie + ":DamageManager.isDead"), true);
    EXPECT_EQ(Get(game, "GameplayManager.killCount"), kills + 1);
    EXPECT_EQ(Get(game, "Player:DamageManager.isDead"), false);
}
