/*
 * Picks a static Encode and Decode pair for each field type at compile time. Lists, arrays, shared
 * records and reflected records call the codec of what they contain and pass the same RefCodec
 * down, until a reference codec finally uses it. Decode returns false and fills err when the JSON
 * does not fit; lists and records then put their index or field name in front as the call returns.
 * Callers must pass err in empty, because the reference codecs take any text in it as a failure.
 */
#pragma once
// How field values travel through JSON: numbers, text, vectors, colours,
// rotations, lists, references and small records. References go through a
// RefCodec so the same field code serves scene files (paths), template copies
// (remapped to the copy) and the console (paths).
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class GameObject;
class Component;

// Writes and reads references. Decode returns a GameObject or a Component
// (or null for a null reference); it sets `error` when the text names nothing.
class RefCodec {
public:
    virtual ~RefCodec() = default;
    virtual Json Encode(const Object* target) const = 0;
    virtual Object* Decode(const Json& value, std::string& error) const = 0;
};

// Narrows a decoded reference to what a Ref<T> field wants (a component of the
// named object when T is a component type). Defined in JsonCodec.cpp.
GameObject* AsGameObject(Object* o);
Component* AsComponentOf(Object* o, const std::type_info& wanted, bool (*matches)(Component*));

// The second parameter is the slot for the enable_if and void_t conditions of the partial
// specialisations below. A type that meets two of those conditions is ambiguous and does not
// compile, so a new condition must exclude the types already covered.
template <typename T, typename = void>
struct JsonCodec;  // no codec: the field cannot be registered

template <>
struct JsonCodec<bool> {
    static constexpr bool kHasRefs = false;
    static Json Encode(bool v, const RefCodec&) { return v; }
    static bool Decode(const Json& j, bool& v, const RefCodec&, std::string& err) {
        if (j.is_boolean()) {
            v = j.get<bool>();
            return true;
        }
        // Whole numbers count as booleans too: 0 is false, and 1 or 2 is true. Fractions and
        // strings are refused.
        if (j.is_number_integer()) {
            v = j.get<long long>() != 0;
            return true;
        }
        err = "expected a boolean";
        return false;
    }
};

template <typename T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool kHasRefs = false;
    static Json Encode(T v, const RefCodec&) { return v; }
    static bool Decode(const Json& j, T& v, const RefCodec&, std::string& err) {
        using Limits = std::numeric_limits<T>;
        // Out-of-range values are refused, never wrapped or cut.
        if (j.is_number_unsigned()) {
            if (j.get<unsigned long long>() > static_cast<unsigned long long>(Limits::max())) return OutOfRange(err);
            v = j.get<T>();
            return true;
        }
        if (j.is_number_integer()) {
            const long long n = j.get<long long>();
            // The upper bound is compared as unsigned long long, and only for positive n, because
            // the maximum of a 64-bit unsigned T does not fit in a long long. For an unsigned T,
            // -1 is refused by the n < 0 test.
            if ((Limits::is_signed && n < static_cast<long long>(Limits::min())) || (!Limits::is_signed && n < 0) ||
                (n > 0 && static_cast<unsigned long long>(n) > static_cast<unsigned long long>(Limits::max())))
                return OutOfRange(err);
            v = static_cast<T>(n);
            return true;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            // Takes floats with a whole value, so 5.0 is read as 5, while 5.5 falls through to the
            // error at the end.
            if (std::trunc(d) == d) {
                // The bound is "less than max + 1" because the maximum of a 64-bit type is not
                // exact as a double: for long long it rounds up to 2^63, and "at most max" would
                // let 2^63 into the cast. For uint8_t, 255.0 passes and 256.0 does not. Infinity
                // counts as whole above and is stopped here.
                if (!(d >= static_cast<double>(Limits::min()) && d < static_cast<double>(Limits::max()) + 1.0))
                    return OutOfRange(err);
                v = static_cast<T>(d);
                return true;
            }
        }
        if (j.is_boolean()) {
            v = j.get<bool>() ? 1 : 0;
            return true;
        }
        err = "expected an integer";
        return false;
    }
    // Returns false so that Decode can return the call itself. For uint8_t the text reads
    // "expected an integer from 0 to 255".
    static bool OutOfRange(std::string& err) {
        err = "expected an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
              std::to_string(std::numeric_limits<T>::max());
        return false;
    }
};

template <typename T>
struct JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr bool kHasRefs = false;
    static Json Encode(T v, const RefCodec&) { return v; }
    static bool Decode(const Json& j, T& v, const RefCodec&, std::string& err) {
        if (j.is_number()) {
            const double d = j.get<double>();
            // Checked while still a double, because a value beyond the range of T must not reach
            // the narrowing cast. A float field refuses 1e39, as its maximum is about 3.4e38.
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
                err = "expected a number within ±" + std::to_string(std::numeric_limits<T>::max());
                return false;
            }
            v = static_cast<T>(d);
            return true;
        }
        err = "expected a number";
        return false;
    }
};

template <typename T>
struct JsonCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr bool kHasRefs = false;
    // Enums travel as numbers, not names, so renumbering the enumerators changes what existing
    // JSON means.
    static Json Encode(T v, const RefCodec&) { return static_cast<long long>(v); }
    static bool Decode(const Json& j, T& v, const RefCodec&, std::string& err) {
        // Stricter than the integer codec: 3 is accepted, 3.0 is not.
        if (j.is_number_integer()) {
            v = static_cast<T>(j.get<long long>());
            return true;
        }
        err = "expected an integer (enum)";
        return false;
    }
};

template <>
struct JsonCodec<std::string> {
    static constexpr bool kHasRefs = false;
    static Json Encode(const std::string& v, const RefCodec&) { return v; }
    static bool Decode(const Json& j, std::string& v, const RefCodec&, std::string& err) {
        if (j.is_string()) {
            v = j.get<std::string>();
            return true;
        }
        err = "expected a string";
        return false;
    }
};

namespace detail {
// Puts `prefix` in front of an error. Built by appending: g++ 12 at -O2 and
// above warns falsely (-Wrestrict) about "literal" + std::string in templates.
inline void Prefix(std::string& err, std::initializer_list<std::string_view> parts) {
    // The parts come first, in order, then the old text: "[", "2", "] " before "expected a number"
    // gives "[2] expected a number". The views may point at temporaries such as std::to_string(i),
    // which live only until the call's full expression ends, so none may be kept.
    std::string out;
    for (std::string_view p : parts) out.append(p);
    out.append(err);
    err = std::move(out);
}

// out must have room for maxCount floats. Only as many entries are written as the array has, so
// the caller's defaults stay in the rest. A failure can leave out half written, which is why the
// callers read into a local array and assign their value afterwards.
inline bool FloatsFrom(const Json& j, float* out, size_t minCount, size_t maxCount, std::string& err) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        // Prefix keeps the old text behind the new, so it is emptied first. Counts 3 and 4 give
        // "expected an array of 3 to 4 numbers"; 2 and 2 give "expected an array of 2 numbers".
        err.clear();
        Prefix(err, {"expected an array of ", std::to_string(minCount), minCount == maxCount ? "" : " to ",
                     minCount == maxCount ? "" : std::to_string(maxCount), " numbers"});
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            err = "expected numbers";
            return false;
        }
        const double d = j[i].get<double>();
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            err = "[" + std::to_string(i) + "] is out of the float range";
            return false;
        }
        out[i] = static_cast<float>(d);
    }
    return true;
}
}  // namespace detail

template <>
struct JsonCodec<Vec2> {
    static constexpr bool kHasRefs = false;
    static Json Encode(Vec2 v, const RefCodec&) { return Json::array({v.x, v.y}); }
    static bool Decode(const Json& j, Vec2& v, const RefCodec&, std::string& err) {
        float f[2];
        if (!detail::FloatsFrom(j, f, 2, 2, err)) return false;
        v = {f[0], f[1]};
        return true;
    }
};

template <>
struct JsonCodec<Vec3> {
    static constexpr bool kHasRefs = false;
    static Json Encode(Vec3 v, const RefCodec&) { return Json::array({v.x, v.y, v.z}); }
    static bool Decode(const Json& j, Vec3& v, const RefCodec&, std::string& err) {
        float f[3];
        if (!detail::FloatsFrom(j, f, 3, 3, err)) return false;
        v = {f[0], f[1], f[2]};
        return true;
    }
};

// Rotations: [x, y, z] Euler degrees in files, [x, y, z, w] also accepted.
template <>
struct JsonCodec<Quat> {
    static constexpr bool kHasRefs = false;
    // Writes four numbers, so Decode takes the quaternion branch and a copied rotation does not
    // pass through Euler angles.
    static Json Encode(Quat q, const RefCodec&) { return Json::array({q.x, q.y, q.z, q.w}); }
    static bool Decode(const Json& j, Quat& q, const RefCodec&, std::string& err) {
        float f[4] = {0, 0, 0, 1};
        if (!detail::FloatsFrom(j, f, 3, 4, err)) return false;
        // The array's length decides, not f[3], which holds its default of 1 when only three
        // numbers came. Four numbers are normalised, so hand-written ones need not have unit
        // length.
        q = j.size() == 3 ? Quat::Euler(f[0], f[1], f[2]) : Quat{f[0], f[1], f[2], f[3]}.Normalized();
        return true;
    }
};

// Colours: [r, g, b(, a)] in 0 … 1 or "#RRGGBB" / "#RRGGBBAA".
template <>
struct JsonCodec<Color> {
    static constexpr bool kHasRefs = false;
    static Json Encode(Color c, const RefCodec&) { return Json::array({c.r, c.g, c.b, c.a}); }
    static bool Decode(const Json& j, Color& c, const RefCodec&, std::string& err) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            unsigned r = 0, g = 0, b = 0, a = 255;
            // The condition does the parsing, so the branch bodies are empty. The length test
            // keeps shorter or longer text out, since sscanf would ignore what follows the last
            // pair. "#FF8000" gives 255, 128 and 0 with a still 255, which becomes about (1, 0.5,
            // 0, 1).
            if (s.size() == 7 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3) {
            } else if (s.size() == 9 && s[0] == '#' &&
                       std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4) {
            } else {
                err = "expected a colour like \"#RRGGBB\"";
                return false;
            }
            c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
            return true;
        }
        // Three numbers leave the last entry at 1, an opaque colour.
        float f[4] = {1, 1, 1, 1};
        if (!detail::FloatsFrom(j, f, 3, 4, err)) return false;
        c = {f[0], f[1], f[2], f[3]};
        return true;
    }
};

template <typename T>
struct JsonCodec<std::vector<T>> {
    static constexpr bool kHasRefs = JsonCodec<T>::kHasRefs;
    static Json Encode(const std::vector<T>& v, const RefCodec& refs) {
        Json out = Json::array();
        for (const T& item : v) out.push_back(JsonCodec<T>::Encode(item, refs));
        return out;
    }
    static bool Decode(const Json& j, std::vector<T>& v, const RefCodec& refs, std::string& err) {
        if (!j.is_array()) {
            err = "expected an array";
            return false;
        }
        // Built aside and moved in at the end, so a bad element leaves v untouched. The result has
        // the JSON's length: a shorter array drops the old tail.
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // Starts from the old element, because a record's Decode leaves fields missing from
            // the JSON alone. With two old records and three in the JSON, the first two keep their
            // unnamed fields and the third starts from defaults.
            if (i < v.size()) out[i] = v[i];
            if (!JsonCodec<T>::Decode(j[i], out[i], refs, err)) {
                detail::Prefix(err, {"[", std::to_string(i), "] "});
                return false;
            }
        }
        v = std::move(out);
        return true;
    }
};

template <typename T, size_t N>
struct JsonCodec<std::array<T, N>> {
    static constexpr bool kHasRefs = JsonCodec<T>::kHasRefs;
    static Json Encode(const std::array<T, N>& v, const RefCodec& refs) {
        Json out = Json::array();
        for (const T& item : v) out.push_back(JsonCodec<T>::Encode(item, refs));
        return out;
    }
    static bool Decode(const Json& j, std::array<T, N>& v, const RefCodec& refs, std::string& err) {
        // Fewer than N elements are fine, and the slots after them keep their values. With N = 4,
        // an array of two changes only v[0] and v[1].
        if (!j.is_array() || j.size() > N) {
            err.clear();
            detail::Prefix(err, {"expected an array of at most ", std::to_string(N)});
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i)
            if (!JsonCodec<T>::Decode(j[i], v[i], refs, err)) return false;
        return true;
    }
};

template <>
struct JsonCodec<Ref<GameObject>> {
    static constexpr bool kHasRefs = true;
    static Json Encode(const Ref<GameObject>& r, const RefCodec& refs);
    static bool Decode(const Json& j, Ref<GameObject>& r, const RefCodec& refs, std::string& err);
};

template <typename T>
struct JsonCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
    static constexpr bool kHasRefs = true;
    static Json Encode(const Ref<T>& r, const RefCodec& refs) {
        const Object* target = r.Get();
        return refs.Encode(target);
    }
    static bool Decode(const Json& j, Ref<T>& r, const RefCodec& refs, std::string& err) {
        if (j.is_null()) {
            r = nullptr;
            return true;
        }
        Object* o = refs.Decode(j, err);
        if (!err.empty()) return false;
        // The lambda captures nothing, so it converts to a plain function pointer, and
        // AsComponentOf can test for T without being a template itself.
        Component* c = AsComponentOf(o, typeid(T), [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
        // Separates an object that lacks a T, which is an error, from a decode that gave null
        // without an error, which clears the reference.
        if (o && !c) {
            err = "the referenced object has no component of the wanted type";
            return false;
        }
        r = c ? dynamic_cast<T*>(c) : nullptr;
        return true;
    }
};

// A plain pointer to a component (an argument or result of a method, never a
// kept field): written and read like a reference.
template <typename T>
struct JsonCodec<T*, std::enable_if_t<std::is_base_of_v<Component, std::remove_const_t<T>>>> {
    static constexpr bool kHasRefs = true;
    static Json Encode(T* p, const RefCodec& refs) { return refs.Encode(p); }
    static bool Decode(const Json& j, T*& p, const RefCodec& refs, std::string& err) {
        using U = std::remove_const_t<T>;
        // Decoding goes through a Ref to the non-const type, so the component search and errors
        // are the same as for a field. The result is a bare pointer that owns nothing.
        Ref<U> r;
        if (!JsonCodec<Ref<U>>::Decode(j, r, refs, err)) return false;
        p = r.Get();
        return true;
    }
};

// A shared record (an inventory entry handed out by value): its fields, or null.
template <typename T>
struct JsonCodec<std::shared_ptr<T>> {
    static constexpr bool kHasRefs = JsonCodec<T>::kHasRefs;
    static Json Encode(const std::shared_ptr<T>& p, const RefCodec& refs) {
        return p ? JsonCodec<T>::Encode(*p, refs) : Json(nullptr);
    }
    static bool Decode(const Json& j, std::shared_ptr<T>& p, const RefCodec& refs, std::string& err) {
        if (j.is_null()) {
            p.reset();
            return true;
        }
        // A new record replaces the old one, so other holders of the old pointer see no change.
        // Fields missing from the JSON therefore get T's defaults, not the previous values. On
        // failure p stays as it was.
        auto made = std::make_shared<T>();
        if (!JsonCodec<T>::Decode(j, *made, refs, err)) return false;
        p = std::move(made);
        return true;
    }
};

// Small records: a type with `template <class V> static void Reflect(V& v)`
// that calls v("field", &Type::field) for each member.
template <typename T>
struct JsonCodec<T, std::void_t<decltype(&T::template Reflect<int>)>> {
    static constexpr bool kHasRefs = true;  // conservative: records may hold references
    // Reflect calls this once per member; the member pointer supplies both the value and the type
    // V that selects the codec.
    struct Writer {
        const T& self;
        Json& out;
        const RefCodec& refs;
        template <typename V>
        void operator()(const char* name, V T::*m) {
            out[name] = JsonCodec<V>::Encode(self.*m, refs);
        }
    };
    struct Reader {
        T& self;
        const Json& in;
        const RefCodec& refs;
        std::string& err;
        bool ok = true;
        template <typename V>
        void operator()(const char* name, V T::*m) {
            // Reflect cannot be stopped halfway, so after the first error the remaining calls do
            // nothing and that error's text is kept. Members read before it have already changed.
            if (!ok) return;
            auto it = in.find(name);
            // A missing field is not an error and keeps its value, so partial records work. Names
            // in the JSON that Reflect does not list are ignored.
            if (it == in.end()) return;
            if (!JsonCodec<V>::Decode(*it, self.*m, refs, err)) {
                // Each level adds its own part on the way out: a bad count in the third entry of
                // items reads "items: [2] count: expected an integer".
                detail::Prefix(err, {name, ": "});
                ok = false;
            }
        }
    };
    static Json Encode(const T& v, const RefCodec& refs) {
        Json out = Json::object();
        Writer w{v, out, refs};
        T::Reflect(w);
        return out;
    }
    static bool Decode(const Json& j, T& v, const RefCodec& refs, std::string& err) {
        if (!j.is_object()) {
            err = "expected an object";
            return false;
        }
        Reader r{v, j, refs, err};
        T::Reflect(r);
        return r.ok;
    }
};

}  // namespace platform

namespace platform {
// Raw JSON values (event arguments, free-form data) pass through unchanged.
template <>
struct JsonCodec<Json> {
    static constexpr bool kHasRefs = false;
    static Json Encode(const Json& v, const RefCodec&) { return v; }
    static bool Decode(const Json& j, Json& v, const RefCodec&, std::string&) {
        // Nothing inside goes through the RefCodec, so data that looks like a reference is copied
        // as written and not remapped.
        v = j;
        return true;
    }
};
}  // namespace platform
