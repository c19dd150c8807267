#pragma once
// A 32-bit float kept masked in memory as value + a random whole offset.
// The float addition can round away low bits of small fractions; that is the
// price of the mask and the game only keeps coarse numbers in it.
#include <ostream>
#include <string>

namespace platform {

class SaveFloat {
public:
    SaveFloat() = default;  // zero, no offset drawn
    SaveFloat(float v);     // NOLINT: implicit on purpose, like the plain number
    operator float() const { return GetValue(); }

    void SetValue(float v);        // draws a new whole offset in -1000 … 999
    float GetValue() const;        // value - offset
    std::string ToString() const;  // the plain number, shortest form ("2.5")

    float offset = 0.0f;
    float value = 0.0f;  // offset + v
};

std::ostream& operator<<(std::ostream& out, const SaveFloat& number);  // the plain number

}  // namespace platform
