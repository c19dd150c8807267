/*
 * Holds an int as its sum with a freshly drawn offset; reading, text and streaming all subtract it
 * again.
 */
#include "platform/store/SaveInt.h"

#include "platform/core/Random.h"

namespace platform {

SaveInt::SaveInt(int32_t v) { SetValue(v); }

void SaveInt::SetValue(int32_t v) {
    offset = Random::Range(-1000, 1000);
    // Unsigned arithmetic wraps without undefined behaviour.
    value = static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(offset));
}

int32_t SaveInt::GetValue() const {
    // Undoes the sum modulo 2^32, so INT32_MAX held with offset 1 as INT32_MIN still comes back
    // exact.
    return static_cast<int32_t>(static_cast<uint32_t>(value) - static_cast<uint32_t>(offset));
}

std::string SaveInt::ToString() const { return std::to_string(GetValue()); }

std::ostream& operator<<(std::ostream& out, const SaveInt& number) { return out << number.GetValue(); }

}  // namespace platform
