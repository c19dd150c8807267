/*
 * Draws a new whole offset on every set and undoes it on every read: with offset 300, 2.5 is held
 * as 302.5 and printed as 2.5.
 */
#include "platform/store/SaveFloat.h"

#include "platform/core/Random.h"
#include "platform/core/TextNumber.h"

namespace platform {

SaveFloat::SaveFloat(float v) { SetValue(v); }

void SaveFloat::SetValue(float v) {
    offset = static_cast<float>(Random::Range(-1000, 1000));
    value = offset + v;
}

float SaveFloat::GetValue() const { return value - offset; }

std::string SaveFloat::ToString() const { return ShortestFloatText(GetValue()); }

std::ostream& operator<<(std::ostream& out, const SaveFloat& number) { return out << number.GetValue(); }

}  // namespace platform
