#pragma once
// Numbers in data files: decimal text with an optional sign and surrounding
// spaces, a decimal point for fractions, whatever the process locale says.
// Nothing here throws; text that is not a number in range reads as 0.
#include <cstdint>
#include <string_view>

namespace platform {

class XmlNumber {
public:
    static int32_t ToInt(std::string_view text);  // "42", " -7 ", "+3"; "4.5", "12abc", "" -> 0
    static float ToFloat(std::string_view text);  // "1.25", "-0.5", "2e3"; "1,5", "nan", "inf" -> 0
};

}  // namespace platform
