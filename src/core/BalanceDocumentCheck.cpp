/*
 * Walks a parsed balance document and stops at the first value that breaks a rule, leaving a
 * message in `error` that names the place. Check holds the fields and ceilings for each kind of
 * row, Row reads the id and the child values, the parsers insist that the whole text is a number,
 * and InRange applies the limits. Zombie quotas sit in attributes, not child elements, so Check
 * tests them itself. The document is not changed, and `error` is written only on failure.
 */
#include "core/BalanceDocumentCheck.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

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

// The whole text must be the number: "12" and " +12 " pass, while "12a", "1.5" and an empty text
// fail. from_chars takes no leading plus, so that is removed first. The result is held to the
// 32-bit range, so 3000000000 is refused although a long long could hold it.
bool ParseInt(std::string_view s, long long& v) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && v >= INT32_MIN && v <= INT32_MAX;
}

bool IsInt(std::string_view s) {
    long long v = 0;
    return ParseInt(s, v);
}

// from_chars also reads "inf" and "nan", which isfinite turns away. InRange relies on that, since
// a NaN is neither below 0 nor above a ceiling and would pass.
bool ParseFloat(std::string_view s, float& v) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(v);
}

// A value the game reads, with the range a playable game needs.
struct Field {
    const char* name;
    double ceiling;  // inclusive; every value is at least 0
};

// Keeps the messages short: 2.50 prints as 2.5, and 100000000 as 1e+08.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

bool InRange(const std::string& where, const char* field, double v, double ceiling, std::string& error) {
    if (v < 0) {
        error = where + ": " + field + " " + Number(v) + " is below 0";
        return false;
    }
    if (v > ceiling) {
        error = where + ": " + field + " " + Number(v) + " is above " + Number(ceiling);
        return false;
    }
    return true;
}

// Tests the id, then the whole numbers, then the floats, and returns at the first failure, so
// `error` describes one problem. A kind of row without fields of one sort passes an empty list.
bool Row(const XmlNode& node, const char* rowName, std::initializer_list<Field> ints,
         std::initializer_list<Field> floats, std::string& error) {
    const std::string id = node.Attribute("id");
    if (!IsInt(id)) {
        error = std::string(rowName) + " row without a numeric id";
        return false;
    }
    const std::string where = std::string(rowName) + " " + id;
    for (const Field& f : ints) {
        long long v = 0;
        if (!ParseInt(node.ChildText(f.name), v)) {
            error = where + ": " + f.name + " is missing or not a whole number";
            return false;
        }
        if (!InRange(where, f.name, static_cast<double>(v), f.ceiling, error)) return false;
    }
    for (const Field& f : floats) {
        float v = 0;
        if (!ParseFloat(node.ChildText(f.name), v)) {
            error = where + ": " + f.name + " is missing or not a number";
            return false;
        }
        if (!InRange(where, f.name, v, f.ceiling, error)) return false;
    }
    return true;
}

}  // namespace

bool BalanceDocumentCheck::Check(const platform::XmlDocument& doc, std::string& error) {
    if (doc.Select("Balance").empty()) {
        error = "no <Balance> element";
        return false;
    }
    const double kQuota = kMaxQuota, kMultiplier = kMaxMultiplier, kPrice = kMaxPrice, kPlank = kMaxPlankValue;
    for (const XmlNode& w : doc.Select("Balance/wave")) {
        if (!Row(w, "wave", {},
                 {{"moneyMultiplier", kMultiplier},
                  {"damageMultiplier", kMultiplier},
                  {"healthMultiplier", kMultiplier}},
                 error))
            return false;
        for (const XmlNode& z : w.Select("zombies/zombie")) {
            const std::string type = z.Attribute("type");
            long long count = 0;
            // IsInt comes first, so AttributeInt is asked only about text known to be a whole
            // number. The count's size is left to InRange: -5 gets past this test and is refused
            // below as "zombie type 1 count -5 is below 0".
            if (!IsInt(type) || z.AttributeInt("type") < 0 || z.AttributeInt("type") > 2 ||
                !ParseInt(z.Attribute("count"), count)) {
                error = "wave " + w.Attribute("id") + ": a zombie entry needs a type 0 … 2 and a whole count";
                return false;
            }
            const std::string field = "zombie type " + type + " count";
            if (!InRange("wave " + w.Attribute("id"), field.c_str(), static_cast<double>(count), kQuota, error))
                return false;
        }
    }
    for (const XmlNode& l : doc.Select("Balance/level"))
        if (!Row(l, "level", {},
                 {{"moneyMultiplier", kMultiplier},
                  {"damageMultiplier", kMultiplier},
                  {"healthMultiplier", kMultiplier}},
                 error))
            return false;
    for (const XmlNode& i : doc.Select("Balance/item"))
        if (!Row(i, "item", {{"priceItem", kPrice}, {"priceUnit", kPrice}}, {}, error)) return false;
    for (const XmlNode& p : doc.Select("Balance/plank"))
        if (!Row(p, "plank", {{"plankHP", kPlank}, {"plankPrice", kPrice}}, {}, error)) return false;
    return true;
}

}  // namespace game
