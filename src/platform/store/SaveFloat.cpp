#include "platform/store/SaveFloat.h"

#include <charconv>

#include "platform/core/Random.h"

namespace platform {

SaveFloat::SaveFloat(float v) { SetValue(v); }

void SaveFloat::SetValue(float v) {
    offset = static_cast<float>(Random::Range(-1000, 1000));
    value = offset + v;
}

float SaveFloat::GetValue() const { return value - offset; }

std::string SaveFloat::ToString() const {
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, GetValue());
    return std::string(buf, result.ptr);
}

std::ostream& operator<<(std::ostream& out, const SaveFloat& number) { return out << number.GetValue(); }

}  // namespace platform
