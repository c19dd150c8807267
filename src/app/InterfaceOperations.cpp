/*
 * Keeps a fixed table of type names with the operations each should offer by name, and compares
 * that table with the type registry. UncallableOperations walks the rows, looks each type up in
 * the registry and tries each listed name first as a method, then as a static. The answer reflects
 * what is registered at the moment of the call, so registration has to come first. In main the
 * check runs under --check-assets once SetUpEngine has succeeded, and a non-empty list makes the
 * exit code 1.
 */
#include "app/InterfaceOperations.h"

#include "platform/core/TypeRegistry.h"

namespace app {

// Hands out one shared table, the same object on every call, so a caller may hold the reference
// for as long as the program runs. The rows store pointers to string literals, so compare names as
// text and not by address.
const std::vector<ExpectedOperations>& InterfaceOperations() {
    // Built on the first call and kept from then on; the language guarantees that a static local
    // is initialized once, even when threads race for it. The names are plain text that the
    // compiler does not compare with the classes, so a renamed method shows up only when the check
    // runs. A misspelt type name looks the same as an unregistered type and produces no report, so
    // take care with the first string of a new row.
    static const std::vector<ExpectedOperations> table = {
        // Saved progress, balance tables, the gameplay controller, spawning, scene loading
        {"GameplaySettings", {"InitSettings", "InitWindows", "OpenMessageWindow", "CloseMessageWindow"}},
        {"BalanceSettings",
         {"GetSettings", "GetZombiesSettings", "GetMultiplierSettings", "GetLevelSettings", "GetItemsSettings",
          "GetPlanksSettings"}},
        {"NetworkState", {"GetNetworkState"}},
        {"GameplayManager",
         {"SwitchLevel", "StartGame", "StopGame", "NextWave", "OpenDoor", "ShowZombieCount", "StartTutorialWave",
          "StopTutorialWave", "GetZombieCount", "GetSerialNumberOfCurrentLevel", "GetSerialNumberOfLevel",
          "GetLevelIndexBySerialNumber", "GetOffsetTimer", "GetGoodTime", "AddMoneyTemp", "AddMoney", "RemoveMoney",
          "AddKill", "AddScore", "GameOver", "ClearProgress",
          // the level map's purchases and the level sale
          "BuyLevel", "BuyLevelForSale", "BuyLevelForFree", "GetLastClosedLevel", "CheckSendLevelSaleNotification",
          "CheckLevelSaleNotification", "LevelSaleTimer"}},
        {"EnemySpawner", {"CheckZombieCount"}},
        {"LoadingScene", {"LoadScene"}},
        // Level exits
        {"LoadLevel", {"SetLevelIndex", "StartLoading"}},
        // Zombies and combat
        {"DamageManager", {"ApplyDamage", "HealPlayer", "Dead", "AfterDead", "RestartZombie"}},
        {"RagdollZombie",
         {"InitializeBones", "SetKinematicBones", "SetColliderBones", "RagdollEnable", "RagdollDisable",
          "RagdollForce"}},
        {"SpawnZombieLoot", {"SpawnNewObject", "DetectGround"}},
        {"ArmControllerScript", {"InitAmmo", "AddMag", "UpdateDamage", "UpdateMaterial", "ReloadFinish", "MeleeHit"}},
        {"RedLightFlicker", {"ChangeIntensity"}},
        {"PlaySoundLoop", {"PlayLoopSound"}},
        // Weapon skins
        {"SkinManager", {"UseSkin", "StopUseSkin", "AddCollectDetail", "CheckSkinCollected"}},
        {"SkinsShop", {"OpenShop", "CloseShop"}},
        // Barricades and the plank shop
        {"PlankPlace", {"AddPlank", "CheckNeedPlank", "CheckPlank", "CheckPlankForDamage", "ButtonVisible"}},
        {"PlankDamage", {"ApplyDamage", "DestroyPlank"}},
        {"PlankManager", {"GetCurrentPlank", "BuyPlank", "SetCurrentPlank", "PlankInventoryUpdate"}},
        {"PlankShop", {"OpenShop", "CloseShop"}},
        // Items and inventory
        {"ItemManager", {"GetIndexByID", "CloneItemData", "GetItemDataByID", "GetIndexByData", "GetItem"}},
        {"PlayerInventory", {"AddItem", "SetShortcutItem", "GetItem", "GetItemByItemID", "GetItemByShortCutIndex"}},
        {"FP_SwitchWeapon", {"ChangeGun"}},
        {"GUIShortcut", {"UseItem", "UseMedicItem"}},
        {"WeaponShop", {"OpenShop", "CloseShop"}},
        {"GUIWeaponShop", {"UpdateWeaponShop"}},
        {"GUIInventoryShop", {"UpdateInventoryShop"}},
        // Loot
        {"LootMessages", {"ShowLootMessage", "ShowTextMessage"}},
        {"MedicBagLoot", {"AddMedicBag", "UseMedicBag"}},
        {"LootZone", {"ActivateTimer", "ActivateLoot"}},
        {"LootLastTime", {"OnPlayerLoot"}},
        {"CarManager",
         {"CheckSpawnLoot", "InitNextWaveForCurrentLevel", "AddDetail", "GetDetailCollected", "GetDetailCount",
          "ShowCarPart"}},
        {"SecretsOpen", {"OpenSecretDoor"}},
        {"SecretsTrigger", {"ButtonVisible"}},
        // Platform services
        {"Orlo.Sdk",
         {"getChannel", "showVideo", "showInter", "hideInter", "showBanner", "hideBanner", "showInterVideo",
          "showInner", "hideInner", "showPrivacy", "showMoreGame", "clickBtnToAd", "getServiceEmail", "getScreenSize",
          "getRemoteData", "isNumber"}},
        {"AdvertismentManager",
         {"MoneyForAds", "RestartForAds", "LevelForAds", "ShowRewardedVideo", "ShowLeaderboard"}},
        {"NotificationManager",
         {"SendSecretRoomNotification", "SendLevelSaleNotification", "SetLevelSaleNotification",
          "OnLocalNotificationOpened"}},
        {"PushNotifications",
         {"SecretRoomNotification", "LevelSaleNotification", "SecretRoomContent", "LevelSaleContent", "InitCheck"}},
        {"PromoSDK", {"Init", "OpenBrowser", "ChangeOrientationForBrowser", "ChangeOrientationForGame"}},
        // Interface shell and menus
        {"GUIManager",
         {"ShowAmmo",
          "ShowGUI",
          "HideGUI",
          "ShowHUD",
          "HideHUD",
          "SwitchControl",
          "EnablePanel",
          "DisablePanel",
          "IsPanelOpened",
          "OpenMenu",
          "CloseMenu",
          "OpenDeadWindow",
          "CloseDeadWindow",
          "OpenMessageWindow",
          "CloseMessageWindow",
          "ExitToMainMenu",
          "RestartGame",
          "RestartGameScene",
          "OpenLevelOfferWindow",
          "CloseLevelOfferWindow",
          "SetLevelOfferButton",
          "SetLevelOfferButtonState",
          "RemoveLevelOfferButtonListeners",
          "OpenLevelMapWindow",
          "CloseLevelMapWindow",
          "OpenCarDetailsWindow",
          "CloseCarDetailWindow",
          "OpenLink",
          "ShowTutorialWindow",
          "HideTutorialWindow",
          "ShowTutorialTask",
          "HideTutorialTask",
          "PlayMoneyAnimation",
          "PlayMedicAnimation"}},
        {"MenuScript",
         {"StartGame", "ShowSettings", "HideSettings", "OpenScoreTable", "MoreGame", "OpenURL", "CloseMessage",
          "ExitGame"}},
        {"SettingsManager", {"ChangeResolution", "showPrivacy"}},
        {"MusicScript", {"StopMusic"}},
        // Localization
        {"MultiLanguages", {"GetLanguages", "GetLanguage", "SetLanguage", "START_GAME"}},
        {"Translate",
         {"InitializeLanguage", "TranslateMenu", "TranslateInGameMenu", "TranslateModalWindow", "TranslateShop",
          "TranslatePlankShop", "TranslateSkinsShop", "TranslateLevelMap"}},
    };
    // The reference outlives the call because the table is static; with an ordinary local it would
    // dangle.
    return table;
}

// Looks names up and calls none of the operations. Results follow table order, rows first and then
// names within a row, and each call works them out afresh. If EnemySpawner were registered without
// its one listed name, the list would hold "EnemySpawner.CheckZombieCount". Type names may contain
// a dot themselves, as in "Orlo.Sdk.showVideo", so the operation is the part after the last dot.
std::vector<std::string> UncallableOperations() {
    std::vector<std::string> missing;
    for (const ExpectedOperations& row : InterfaceOperations()) {
        const platform::TypeInfo* type = platform::TypeRegistry::Find(row.type);
        // Null means the type is not registered, and the whole row is passed over. This has to
        // stay ahead of the inner loop, which dereferences the pointer for each name.
        if (!type) continue;
        // Either kind of registration is enough: the static lookup runs only when no method was
        // found, and a name is reported only when both come back empty. The std::string around
        // row.type is needed for the joining, since two C strings cannot be added with +.
        for (const char* op : row.operations)
            if (!type->FindMethod(op) && !type->FindStatic(op)) missing.push_back(std::string(row.type) + "." + op);
    }
    // Empty also when none of the table's types is registered, so an empty list does not by itself
    // show that names were compared.
    return missing;
}

}  // namespace app
