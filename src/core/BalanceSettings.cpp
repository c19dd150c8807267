/*
 * Loads the balance tables into shared lists of waves, levels, items and planks, and answers
 * lookups by row id. A load runs from BeginSettings, which may start a download, through polling
 * with SettingsPending to FinishSettings, which takes the server copy if it passes its tests and
 * the shipped copy otherwise; GetSettings does all this in one blocking call. Either source ends
 * up in xmlDoc, from which ReadRecords fills the lists. Lookups need a finished load: on empty
 * lists they give 0 for the known types.
 */
#include "core/BalanceSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/BalanceDocumentCheck.h"
#include "core/NetworkState.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/net/HttpClient.h"

namespace game {
namespace {

using platform::Log;

// Last row with the id wins, so a later duplicate overrides an earlier one.
template <class Row>
const Row* FindLast(const std::vector<Row>& rows, int id) {
    // The result points into `rows` and is good only until that list changes, so the lookups copy
    // a number out at once. Null means no row has the id.
    const Row* found = nullptr;
    for (const Row& row : rows)
        if (row.id == id) found = &row;
    return found;
}

// Serves waves and levels alike, as both rows carry these three fields. A missing row gives 0, but
// an unknown type gives 1, which leaves a product unchanged: type 7 returns 1 even when `row` is
// null.
template <class Row>
float Multiplier(const Row* row, int type) {
    switch (type) {
        case 0: return row ? row->moneyMultiplier : 0.0f;
        case 1: return row ? row->damageMultiplier : 0.0f;
        case 2: return row ? row->healthMultiplier : 0.0f;
        default: return 1.0f;
    }
}

}  // namespace

// Takes effect at the next BeginSettings, which reads fileUrl. An empty base turns downloading
// off, and a base with or without the final slash gives the same address.
void BalanceSettings::SetServerBaseUrl(std::string baseUrl) {
    if (baseUrl.empty()) {
        fileUrl.clear();
        return;
    }
    if (baseUrl.back() != '/') baseUrl += '/';
    fileUrl = baseUrl + "games/com.tarnwick.emberline/" + fileName;
}

bool BalanceSettings::GetSettings() {
    BeginSettings();
    if (pending) pending->Wait();
    return FinishSettings();
}

// False means no download was started, not that loading failed; FinishSettings must still be
// called and then reads the shipped copy.
bool BalanceSettings::BeginSettings() {
    xmlDoc.Clear();
    pending.reset();
    // Only a local network downloads; mobile data never touches the server.
    if (NetworkState::GetNetworkState() && !fileUrl.empty())
        pending = platform::HttpClient::GetAsync(fileUrl, downloadTimeoutSeconds, kMaxDocumentBytes);
    return pending != nullptr;
}

bool BalanceSettings::SettingsPending() { return pending && !pending->IsDone(); }

bool BalanceSettings::FinishSettings() {
    if (pending) pending->Wait();  // at the latest at its time-out
    // The response is used before the request that holds it is dropped on the next line.
    const bool fromServer = pending && UseServerCopy(pending->Response());
    pending.reset();
    if (!fromServer) LoadPackagedCopy();
    if (!xmlDoc.HasChildNodes()) return false;
    ReadRecords();
    return true;
}

// On success xmlDoc holds the checked server tables. The size is tested before parsing, so an
// oversized body is never parsed, and each failing step leaves its reason in `error` for the log
// line.
bool BalanceSettings::UseServerCopy(const platform::HttpResponse& response) {
    std::string error;
    if (!response.ok()) {
        error = response.error.empty() ? "status " + std::to_string(response.status) : response.error;
    } else if (response.body.size() > kMaxDocumentBytes) {
        error = "larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
    } else if (!xmlDoc.Parse(response.body, &error)) {
        // error already says why
    } else if (!BalanceDocumentCheck::Check(xmlDoc, error)) {
        // A page that is not the tables (a captive portal, an error page),
        // tables with holes (quotas and prices at 0) or values no game could
        // be played with (a quota of -5 never ends its wave).
        xmlDoc.Clear();
    } else {
        return true;
    }
    Log::Info("balance tables: server copy unusable (" + error + "), using the shipped copy");
    // Also covers a failed parse. If the shipped file then cannot be opened, xmlDoc stays empty
    // and FinishSettings returns false instead of reading leftovers.
    xmlDoc.Clear();
    return false;
}

bool BalanceSettings::LoadPackagedCopy() {
    const std::string path = PackagedPath();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("balance tables: cannot open " + path);
        textXml.clear();
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    textXml = text.str();
    std::string error;
    if (!xmlDoc.Parse(textXml, &error)) {
        Log::Error("balance tables: " + path + ": " + error);
        return false;
    }
    // An empty shipped file is the documented "no tables" case; anything
    // else must be complete.
    if (xmlDoc.HasChildNodes() && !BalanceDocumentCheck::Check(xmlDoc, error)) {
        Log::Error("balance tables: " + path + ": " + error);
        xmlDoc.Clear();
        return false;
    }
    return true;
}

// Appends to the lists without emptying them, so after a second load the newer row of an id wins
// through FindLast.
void BalanceSettings::ReadRecords() {
    for (const platform::XmlNode& node : xmlDoc.Select("Balance/wave")) {
        Wave wave;
        wave.id = node.AttributeInt("id");
        wave.moneyMultiplier = node.ChildFloat("moneyMultiplier");
        wave.damageMultiplier = node.ChildFloat("damageMultiplier");
        wave.healthMultiplier = node.ChildFloat("healthMultiplier");
        for (const platform::XmlNode& zombie : node.Select("zombies/zombie")) {
            const int type = zombie.AttributeInt("type");
            if (type < 0 || type > 2) {
                Log::Warning("balance tables: wave " + std::to_string(wave.id) + " has a zombie type " +
                             std::to_string(type) + " outside 0..2; ignored");
                continue;
            }
            // Assigned, not added: two entries of type 1 with counts 5 and 8 give a quota of 8.
            wave.zombies[static_cast<size_t>(type)] = zombie.AttributeInt("count");
        }
        waves.push_back(wave);
    }
    for (const platform::XmlNode& node : xmlDoc.Select("Balance/level")) {
        levels.push_back(Level{node.AttributeInt("id"), node.ChildFloat("moneyMultiplier"),
                               node.ChildFloat("damageMultiplier"), node.ChildFloat("healthMultiplier")});
    }
    for (const platform::XmlNode& node : xmlDoc.Select("Balance/item")) {
        items.push_back(Item{node.AttributeInt("id"), node.ChildInt("priceItem"), node.ChildInt("priceUnit")});
    }
    for (const platform::XmlNode& node : xmlDoc.Select("Balance/plank")) {
        planks.push_back(Plank{node.AttributeInt("id"), node.ChildInt("plankHP"), node.ChildInt("plankPrice")});
    }
}

// `index` is the wave's id, not its place in the list. An unknown type gives 0 here, unlike the
// other lookups, which give 1.
int BalanceSettings::GetZombiesSettings(int index, int type) {
    const Wave* wave = FindLast(waves, index);
    if (!wave) {
        // No quota exists for a wave without a row; 0 at least lets nothing spawn.
        Log::WarningOnce("BalanceSettings.wave." + std::to_string(index),
                         "balance tables: no wave row " + std::to_string(index) + "; its quotas are 0");
        return 0;
    }
    if (type < 0 || type > 2) return 0;
    return wave->zombies[static_cast<size_t>(type)];
}

float BalanceSettings::GetMultiplierSettings(int index, int type) { return Multiplier(FindLast(waves, index), type); }

float BalanceSettings::GetLevelSettings(int index, int type) { return Multiplier(FindLast(levels, index), type); }

// Type 0 is the item price and 1 the unit price. A missing item costs 0 and is not logged.
int BalanceSettings::GetItemsSettings(int index, int type) {
    const Item* item = FindLast(items, index);
    switch (type) {
        case 0: return item ? item->priceItem : 0;
        case 1: return item ? item->priceUnit : 0;
        default: return 1;
    }
}

int BalanceSettings::GetPlanksSettings(int index, int type) {
    const Plank* plank = FindLast(planks, index);
    switch (type) {
        case 0: return plank ? plank->plankHP : 0;
        case 1: return plank ? plank->plankPrice : 0;
        default: return 1;
    }
}

// The test override comes first, then EMBERLINE_ASSETS, then the built-in directory; a variable
// set to an empty text counts as unset. With /data/assets the file is looked for in
// /data/assets/balance/.
std::string BalanceSettings::PackagedPath() {
    if (!packagedPathOverride.empty()) return packagedPathOverride;
    const char* assets = std::getenv("EMBERLINE_ASSETS");
    std::string dir = assets && *assets ? assets : EMBERLINE_ASSET_DIR;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "balance/" + fileName;
}

// Without this, rows from one test would still answer lookups in the next. It also clears the path
// override, so SetPackagedPathForTests must be called after it.
void BalanceSettings::ResetForTests() {
    waves.clear();
    levels.clear();
    items.clear();
    planks.clear();
    xmlDoc.Clear();
    textXml.clear();
    fileUrl.clear();
    pending.reset();
    packagedPathOverride.clear();
}

void BalanceSettings::SetPackagedPathForTests(std::string path) { packagedPathOverride = std::move(path); }

// The lookups are callable from the console (`call BalanceSettings.GetItemsSettings 2 0`).
EMBERLINE_REGISTER_STATICS(BalanceSettings, "BalanceSettings", BalanceSettings) {
    t.Static("GetSettings", &BalanceSettings::GetSettings)
        .Static("GetZombiesSettings", &BalanceSettings::GetZombiesSettings)
        .Static("GetMultiplierSettings", &BalanceSettings::GetMultiplierSettings)
        .Static("GetLevelSettings", &BalanceSettings::GetLevelSettings)
        .Static("GetItemsSettings", &BalanceSettings::GetItemsSettings)
        .Static("GetPlanksSettings", &BalanceSettings::GetPlanksSettings);
}

}  // namespace game
