/*
 * Forwards progress reads and writes to one of two stores, looked up again on every call: the
 * verified calls go to the current SecureStore, the plain ones and the presence test to the
 * current KeyValueStore. Nothing is cached here, so a store opened later is used from the next
 * call on. While no store is open, writes are dropped and reads give the caller's default, the
 * default date or false.
 */
#include "core/GameStore.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/store/DateForm.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"

using platform::DateForm;
using platform::DateTime;
using platform::KeyValueStore;
using platform::SecureStore;

namespace game {
namespace {
// The app (and tests) open the store before any scene; a missing store is a
// set-up fault that must not crash the game.
SecureStore* Secure() {
    SecureStore* s = SecureStore::Current();
    // The two lookups warn under different keys, so a missing secure store and a missing plain
    // store are reported apart.
    if (!s) platform::Log::WarningOnce("no-secure-store", "no store is open: progress is not kept");
    return s;
}
KeyValueStore* Plain() {
    KeyValueStore* s = KeyValueStore::Current();
    if (!s) platform::Log::WarningOnce("no-store", "no store is open: progress is not kept");
    return s;
}
}  // namespace

void GameStore::SetInt(const std::string& key, int32_t v) {
    if (auto* s = Secure()) s->SetInt(key, v);
}
void GameStore::SetBool(const std::string& key, bool v) {
    if (auto* s = Secure()) s->SetBool(key, v);
}
void GameStore::SetString(const std::string& key, const std::string& v) {
    if (auto* s = Secure()) s->SetString(key, v);
}
void GameStore::SetIntArray(const std::string& key, const std::vector<int32_t>& v) {
    if (auto* s = Secure()) s->SetIntArray(key, v);
}
void GameStore::SetDate(const std::string& key, DateTime moment) {
    if (auto* s = Secure()) DateForm::WriteDate(*s, key, moment);
}
void GameStore::SetNow(const std::string& key) {
    if (auto* s = Secure()) DateForm::WriteNow(*s, key);
}

int32_t GameStore::GetInt(const std::string& key, int32_t def) {
    auto* s = Secure();
    return s ? s->GetInt(key, def) : def;
}
bool GameStore::GetBool(const std::string& key, bool def) {
    auto* s = Secure();
    return s ? s->GetBool(key, def) : def;
}
std::string GameStore::GetString(const std::string& key, const std::string& def) {
    auto* s = Secure();
    return s ? s->GetString(key, def) : def;
}
std::vector<int32_t> GameStore::GetIntArray(const std::string& key, const std::vector<int32_t>& def) {
    auto* s = Secure();
    return s ? s->GetIntArray(key, def) : def;
}
DateTime GameStore::GetDate(const std::string& key) {
    auto* s = Secure();
    // Without a store the default date is returned and nothing is written.
    return s ? DateForm::ReadDate(*s, key) : DateForm::DefaultDate();
}

int32_t GameStore::PlainInt(const std::string& key, int32_t def) {
    auto* s = Plain();
    return s ? s->GetInt(key, def) : def;
}
// Reads through the integer path with 0 as the default, so an absent key, a missing store and a
// stored 2 or -1 give false alike.
bool GameStore::PlainBool(const std::string& key) { return PlainInt(key, 0) == 1; }
std::string GameStore::PlainString(const std::string& key, const std::string& def) {
    auto* s = Plain();
    return s ? s->GetString(key, def) : def;
}
void GameStore::PlainSetInt(const std::string& key, int32_t v) {
    if (auto* s = Plain()) s->SetInt(key, v);
}
void GameStore::PlainSetString(const std::string& key, const std::string& v) {
    if (auto* s = Plain()) s->SetString(key, v);
}
DateTime GameStore::PlainGetDate(const std::string& key) {
    auto* s = Plain();
    return s ? DateForm::ReadDate(*s, key) : DateForm::DefaultDate();
}
void GameStore::PlainSetNow(const std::string& key) {
    if (auto* s = Plain()) DateForm::WriteNow(*s, key);
}
bool GameStore::Has(const std::string& key) {
    auto* s = Plain();
    // A missing store and an absent key give the same answer. GameplayManager::Awake relies on
    // this test to choose between loading a saved value and writing its own default.
    return s && s->HasKey(key);
}

// The clock is read at the time of the call, so two calls with the same moment differ by the time
// between them.
double GameStore::SecondsSince(DateTime stored) { return DateForm::ElapsedSeconds(stored, platform::Clock::Now()); }

}  // namespace game
