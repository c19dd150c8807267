#pragma once
// The saved progress as the game uses it: verified writes and typed reads go
// through the tamper-evident layer, plain reads and the presence test see
// the engine store directly (whoever wrote the key). Booleans are integers
// read true only for exactly 1; moments are stored in the date form.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace game {

class GameStore {
public:
    // Verified writes.
    static void SetInt(const std::string& key, int32_t value);
    static void SetBool(const std::string& key, bool value);
    static void SetString(const std::string& key, const std::string& value);
    static void SetIntArray(const std::string& key, const std::vector<int32_t>& value);
    static void SetDate(const std::string& key, platform::DateTime moment);
    static void SetNow(const std::string& key);  // the device clock's local now

    // Typed reads (the reader's default when the key is absent).
    static int32_t GetInt(const std::string& key, int32_t def = 0);
    static bool GetBool(const std::string& key, bool def = false);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static std::vector<int32_t> GetIntArray(const std::string& key, const std::vector<int32_t>& def = {});
    // A date key that is absent is stored as 1 January 1970 first.
    static platform::DateTime GetDate(const std::string& key);

    // Plain reads and writes on the engine store, and the presence test.
    static int32_t PlainInt(const std::string& key, int32_t def = 0);
    static bool PlainBool(const std::string& key);  // true only for exactly 1
    static std::string PlainString(const std::string& key, const std::string& def = "");
    static void PlainSetInt(const std::string& key, int32_t value);
    static void PlainSetString(const std::string& key, const std::string& value);
    static platform::DateTime PlainGetDate(const std::string& key);
    static void PlainSetNow(const std::string& key);
    static bool Has(const std::string& key);

    // Seconds from a stored moment to the device clock's now.
    static double SecondsSince(platform::DateTime stored);
};

}  // namespace game
