#pragma once
// Every key of the saved progress. Numbered families append the number in
// decimal ("OpenLevel" + 3 is OpenLevel3); skin keys join their parts with '-'.
namespace game::keys {

// Progress and waves.
inline constexpr const char* PlayerMoney = "PlayerMoney";
inline constexpr const char* KillCount = "KillCount";
inline constexpr const char* PlayerScore = "PlayerScore";
inline constexpr const char* CurrentWave = "CurrentWave";
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* WavesOnLevels = "WavesOnLevels";
inline constexpr const char* PlayerDead = "PlayerDead";
inline constexpr const char* PlayerDeadLastWave = "PlayerDeadLastWave";
inline constexpr const char* GunShopEnter = "GunShopEnter";

// Levels and the level sale.
inline constexpr const char* OpenLevel = "OpenLevel";  // + level index
inline constexpr const char* LevelSaleNotificationIsSended = "LevelSaleNotificationIsSended";
inline constexpr const char* FirstLevelSaleNotificationIsSended = "FirstLevelSaleNotificationIsSended";
inline constexpr const char* LevelSaleNotificationLastDate = "LevelSaleNotificationLastDate";
inline constexpr const char* NeedShowLevelSale = "NeedShowLevelSale";
inline constexpr const char* NeedShowNotificationOffer = "NeedShowNotificationOffer";
inline constexpr const char* DiscountLevelSale = "DiscountLevelSale";
inline constexpr const char* LevelSaleOfferTimer = "LevelSaleOfferTimer";

// Tutorial flags.
inline constexpr const char* NeedTutorial = "NeedTutorial";
inline constexpr const char* NeedSecretTutorial = "NeedSecretTutorial";
inline constexpr const char* NeedPlankTutorial = "NeedPlankTutorial";
inline constexpr const char* NeedCarTutorial = "NeedCarTutorial";
inline constexpr const char* NeedLevelAdvertisementOffer = "NeedLevelAdvertisementOffer";
inline constexpr const char* NeedDetailTutorial = "NeedDetailTutorial";
inline constexpr const char* NeedNewLevelTutorial = "NeedNewLevelTutorial";
inline constexpr const char* TutorialStage = "TutorialStage";

// Inventory, weapons and medic bags.
inline constexpr const char* WeaponID = "WeaponID";  // + item id
inline constexpr const char* Shortcut = "Shortcut";  // + slot number
inline constexpr const char* MedicBagCount = "MedicBagCount";
inline constexpr const char* MedicArrowShow = "MedicArrowShow";
inline constexpr const char* CurrentAmmoInMag = "CurrentAmmoInMag";    // + item id
inline constexpr const char* CurrentAmmoInPack = "CurrentAmmoInPack";  // + item id

// Planks.
inline constexpr const char* PlankIsBuying = "plankIsBuying_";  // + plank index 0 … 4
inline constexpr const char* CurrentPlankID = "currentPlankID";
inline constexpr const char* PlankShopIsOpen = "plankShopIsOpen";

// Car parts.
inline constexpr const char* CarDetailsCollected = "CarDetailsCollected";      // + part index
inline constexpr const char* CarDetailsIsCollected = "CarDetailsIsCollected";  // + part index
inline constexpr const char* CarDetailsIsShown = "CarDetailsIsShown";          // + part index
inline constexpr const char* NextLootWave = "NextLootWave";

// Skins: + item id + "-" + skin index.
inline constexpr const char* WeaponSkinsCollectedDetails = "WeaponSkinsCollectedDetails-";
inline constexpr const char* WeaponSkinsIsCollect = "WeaponSkinsIsCollect-";
inline constexpr const char* WeaponSkinsIsUsed = "WeaponSkinsIsUsed-";
inline constexpr const char* SkinsCountCollected = "SkinsCountCollected";

// Loot rooms.
inline constexpr const char* TimeLastLoot = "TimeLastLoot";  // + room id
inline constexpr const char* SecretRoomNotificationIsSended = "SecretRoomNotificationIsSended";
inline constexpr const char* SecretRoomNotificationLastDate = "SecretRoomNotificationLastDate";
inline constexpr const char* WeaponFirstLoot = "WeaponFirstLoot";

// Settings and the cross-promotion page.
inline constexpr const char* QualityLevel = "QualityLevel";
inline constexpr const char* Language = "Language";
inline constexpr const char* CountLaunch = "CountLaunch";    // plain store only
inline constexpr const char* TimeLastShow = "TimeLastShow";  // plain store only

}  // namespace game::keys
