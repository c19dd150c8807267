#pragma once
// A whole number kept masked in memory: it is held as value + a random offset,
// so memory scanners do not find the plain number. Converts to and from int.
//
//   SaveInt money = 500;     // draws an offset
//   money = money + 20;      // 520, with a new offset
#include <cstdint>
#include <ostream>
#include <string>

namespace platform {

class SaveInt {
public:
    SaveInt() = default;  // zero, no offset drawn
    SaveInt(int32_t v);   // NOLINT: implicit on purpose, like the plain number
    operator int32_t() const { return GetValue(); }

    void SetValue(int32_t v);      // draws a new offset in -1000 … 999
    int32_t GetValue() const;      // value - offset, wrapping
    std::string ToString() const;  // the plain number

    int32_t offset = 0;
    int32_t value = 0;  // v + offset, wrapping 32-bit addition
};

std::ostream& operator<<(std::ostream& out, const SaveInt& number);  // the plain number

}  // namespace platform
