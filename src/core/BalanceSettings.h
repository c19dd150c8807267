#pragma once
// The balance tables: wave quotas and multipliers, level multipliers, item
// prices and plank kinds. Loaded once per run from the configuration server
// when on a local network, else (or when the download fails) from the copy
// shipped in assets/balance/. Lookups answer from the last row with the id.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/XmlDocument.h"

namespace platform {
class HttpRequest;
struct HttpResponse;
}  // namespace platform

namespace game {

class BalanceSettings {
public:
    struct Wave {
        int32_t id = 0;
        float moneyMultiplier = 0;
        float damageMultiplier = 0;
        float healthMultiplier = 0;
        std::array<int32_t, 3> zombies{};  // quota per zombie kind - 1
    };
    struct Level {
        int32_t id = 0;
        float moneyMultiplier = 0;
        float damageMultiplier = 0;
        float healthMultiplier = 0;
    };
    struct Item {
        int32_t id = 0;
        int32_t priceItem = 0;
        int32_t priceUnit = 0;
    };
    struct Plank {
        int32_t id = 0;
        int32_t plankHP = 0;
        int32_t plankPrice = 0;
    };

    static inline std::vector<Wave> waves;
    static inline std::vector<Level> levels;
    static inline std::vector<Item> items;
    static inline std::vector<Plank> planks;
    static inline platform::XmlDocument xmlDoc;  // the last loaded document
    static inline std::string textXml;           // the shipped copy's text, when it was used
    static inline const std::string fileName = "balancesettings-3.5.xml";
    static inline std::string fileUrl;  // empty while no server is set

    // The configuration server's base address ("--balance-url"); empty means
    // no server, so nothing is downloaded even on a local network.
    static void SetServerBaseUrl(std::string baseUrl);
    // How long the start-up download may take before the shipped copy is used.
    static inline double downloadTimeoutSeconds = 5.0;

    // Loads the tables and appends their rows; false when no document could
    // be had at all (the menu then keeps the game closed for this run).
    // Blocks for the download: tests and tools.
    static bool GetSettings();
    // The same in two steps, so frames keep drawing while the download runs:
    // BeginSettings starts it (true when one runs), SettingsPending() holds
    // while it does, FinishSettings() reads the tables as GetSettings does.
    static bool BeginSettings();
    static bool SettingsPending();
    static bool FinishSettings();
    // A server document larger than this is refused unread.
    static constexpr size_t kMaxDocumentBytes = 1 << 20;

    static int GetZombiesSettings(int index, int type);       // quota of kind type + 1 (type 0..2) in wave row index
    static float GetMultiplierSettings(int index, int type);  // wave row: 0 money, 1 damage, 2 health; else 1
    static float GetLevelSettings(int index, int type);       // level row: 0 money, 1 damage, 2 health; else 1
    static int GetItemsSettings(int index, int type);         // item id: 0 priceItem, 1 priceUnit; else 1
    static int GetPlanksSettings(int index, int type);        // plank kind: 0 plankHP, 1 plankPrice; else 1

    // Tests only: forget every row and document, the server and the shipped path.
    static void ResetForTests();
    // Tests only: read the shipped copy from `path` instead ("" = the asset directory).
    static void SetPackagedPathForTests(std::string path);
    // Where the shipped copy is read from: $EMBERLINE_ASSETS or the build's asset directory.
    static std::string PackagedPath();

private:
    static bool UseServerCopy(const platform::HttpResponse& response);
    static bool LoadPackagedCopy();
    static void ReadRecords();

    static inline std::string packagedPathOverride;
    static inline std::shared_ptr<platform::HttpRequest> pending;  // the running download, if any
};

}  // namespace game
