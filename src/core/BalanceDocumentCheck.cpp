#include "core/BalanceDocumentCheck.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/core/TextNumber.h"
#include "platform/data/XmlDocument.h"
#include "platform/data/XmlNode.h"

using platform::XmlNode;

namespace game {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool IsInt(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && v >= INT32_MIN && v <= INT32_MAX;
}

bool IsFloat(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    return platform::ParseWholeFloat(s, v) && std::isfinite(v);
}

bool Row(const XmlNode& node, const char* rowName, std::initializer_list<const char*> ints,
         std::initializer_list<const char*> floats, std::string& error) {
    const std::string id = node.Attribute("id");
    if (!IsInt(id)) {
        error = std::string(rowName) + " row without a numeric id";
        return false;
    }
    const std::string where = std::string(rowName) + " " + id;
    for (const char* child : ints)
        if (!IsInt(node.ChildText(child))) {
            error = where + ": " + child + " is missing or not a whole number";
            return false;
        }
    for (const char* child : floats)
        if (!IsFloat(node.ChildText(child))) {
            error = where + ": " + child + " is missing or not a number";
            return false;
        }
    return true;
}

}  // namespace

bool BalanceDocumentCheck::Check(const platform::XmlDocument& doc, std::string& error) {
    if (doc.Select("Balance").empty()) {
        error = "no <Balance> element";
        return false;
    }
    for (const XmlNode& w : doc.Select("Balance/wave")) {
        if (!Row(w, "wave", {}, {"moneyMultiplier", "damageMultiplier", "healthMultiplier"}, error)) return false;
        for (const XmlNode& z : w.Select("zombies/zombie")) {
            const std::string type = z.Attribute("type");
            if (!IsInt(type) || z.AttributeInt("type") < 0 || z.AttributeInt("type") > 2 || !IsInt(z.Attribute("count"))) {
                error = "wave " + w.Attribute("id") + ": a zombie entry needs a type 0 … 2 and a whole count";
                return false;
            }
        }
    }
    for (const XmlNode& l : doc.Select("Balance/level"))
        if (!Row(l, "level", {}, {"moneyMultiplier", "damageMultiplier", "healthMultiplier"}, error)) return false;
    for (const XmlNode& i : doc.Select("Balance/item"))
        if (!Row(i, "item", {"priceItem", "priceUnit"}, {}, error)) return false;
    for (const XmlNode& p : doc.Select("Balance/plank"))
        if (!Row(p, "plank", {"plankHP", "plankPrice"}, {}, error)) return false;
    return true;
}

}  // namespace game
