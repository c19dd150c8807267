#pragma once
// Reflection for components: every component type registers its name, its
// fields (name -> typed accessor through JSON) and the methods that scenes
// may bind (buttons, animation events) or the console may call. The scene
// loader, template copies, the console and debugging dumps all use it.
//
//   EMBERLINE_REGISTER(Spinner, Behaviour) {
//       t.Field("speed", &Spinner::speed).Method("Reverse", &Spinner::Reverse);
//   }
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/JsonCodec.h"

namespace platform {

class Component;

struct FieldInfo {
    std::string name;
    bool hasRefs = false;  // holds references: set after every object of a file exists
    bool readOnly = false;
    std::function<Json(const Component&, const RefCodec&)> get;
    std::function<bool(Component&, const Json&, const RefCodec&, std::string&)> set;
};

struct MethodInfo {
    std::string name;
    int arity = 0;
    // args is a JSON array; result gets the return value (null for void).
    std::function<bool(Component&, const Json& args, const RefCodec&, Json& result, std::string& error)> invoke;
};

// A static operation of a type (no object needed): the console's
// `call Type.Method args` reaches it, as it reaches methods of components.
struct StaticMethodInfo {
    std::string name;
    int arity = 0;
    std::function<bool(const Json& args, const RefCodec&, Json& result, std::string& error)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    bool isBehaviour = false;
    bool isComponent = true;  // false for static holders registered only for their operations
    uint32_t hookMask = 0;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<StaticMethodInfo> statics;

    const TypeInfo* Base() const;
    const FieldInfo* FindField(std::string_view fieldName) const;                     // own first, then bases
    const MethodInfo* FindMethod(std::string_view methodName, int arity = -1) const;  // -1: any arity
    const StaticMethodInfo* FindStatic(std::string_view methodName, int arity = -1) const;
    std::vector<const FieldInfo*> AllFields() const;  // bases first
    bool IsA(const TypeInfo& other) const;
};

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A public data member.
    template <typename V>
    TypeBuilder& Field(std::string name, V T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.hasRefs = JsonCodec<V>::kHasRefs;
        f.get = [member](const Component& c, const RefCodec& refs) {
            return JsonCodec<V>::Encode(static_cast<const T&>(c).*member, refs);
        };
        f.set = [member](Component& c, const Json& j, const RefCodec& refs, std::string& err) {
            V value = static_cast<T&>(c).*member;
            if (!JsonCodec<V>::Decode(j, value, refs, err)) return false;
            static_cast<T&>(c).*member = std::move(value);
            return true;
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A value behind a getter and an optional setter.
    template <typename G, typename S = std::nullptr_t>
    TypeBuilder& Property(std::string name, G getter, S setter = nullptr) {
        using V = std::decay_t<decltype((std::declval<const T&>().*getter)())>;
        FieldInfo f;
        f.name = std::move(name);
        f.hasRefs = JsonCodec<V>::kHasRefs;
        f.get = [getter](const Component& c, const RefCodec& refs) {
            return JsonCodec<V>::Encode((static_cast<const T&>(c).*getter)(), refs);
        };
        if constexpr (std::is_same_v<S, std::nullptr_t>) {
            f.readOnly = true;
            f.set = [n = f.name](Component&, const Json&, const RefCodec&, std::string& err) {
                err = "field '" + n + "' is read-only";
                return false;
            };
        } else {
            f.set = [getter, setter](Component& c, const Json& j, const RefCodec& refs, std::string& err) {
                V value = (static_cast<const T&>(c).*getter)();
                if (!JsonCodec<V>::Decode(j, value, refs, err)) return false;
                (static_cast<T&>(c).*setter)(value);
                return true;
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A member function callable by name with JSON arguments.
    template <typename R, typename C, typename... Args>
    TypeBuilder& Method(std::string name, R (C::*fn)(Args...)) {
        return AddMethod<R, Args...>(std::move(name), fn);
    }
    template <typename R, typename C, typename... Args>
    TypeBuilder& Method(std::string name, R (C::*fn)(Args...) const) {
        return AddMethod<R, Args...>(std::move(name), fn);
    }

    // A method written as a callable on the object, for operations whose
    // arguments have no JSON form as they stand (a pointer to a record the
    // caller owns, a routine to start): `arity` JSON arguments as an array.
    TypeBuilder& Method(
        std::string name, int arity,
        std::function<bool(T&, const Json& args, const RefCodec&, Json& result, std::string& error)> fn) {
        MethodInfo m;
        m.name = std::move(name);
        m.arity = arity;
        m.invoke = [fn = std::move(fn)](Component& c, const Json& args, const RefCodec& refs, Json& result,
                                        std::string& err) { return fn(static_cast<T&>(c), args, refs, result, err); };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    // A static function of the type, callable by name with JSON arguments
    // (an overloaded one is named once per overload, cast to the one meant).
    template <typename R, typename... Args>
    TypeBuilder& Static(std::string name, R (*fn)(Args...)) {
        StaticMethodInfo m;
        m.name = std::move(name);
        m.arity = sizeof...(Args);
        m.invoke = [fn](const Json& args, const RefCodec& refs, Json& result, std::string& err) {
            return CallStatic<R, Args...>(fn, args, refs, result, err, std::index_sequence_for<Args...>{});
        };
        info_.statics.push_back(std::move(m));
        return *this;
    }
    // The same for any callable without an object (a lambda): `arity` JSON
    // arguments come in as an array.
    TypeBuilder& Static(std::string name, int arity,
                        std::function<bool(const Json& args, const RefCodec&, Json& result, std::string& error)> fn) {
        info_.statics.push_back(StaticMethodInfo{std::move(name), arity, std::move(fn)});
        return *this;
    }

private:
    template <typename R, typename... Args, typename F, size_t... I>
    static bool CallStatic(F fn, const Json& args, const RefCodec& refs, Json& result, std::string& err,
                           std::index_sequence<I...>) {
        if (!args.is_array() || args.size() != sizeof...(Args)) {
            err = "expects " + std::to_string(sizeof...(Args)) + " argument(s)";
            return false;
        }
        [[maybe_unused]] std::tuple<std::decay_t<Args>...> values{};
        bool ok = true;
        ((ok = ok && JsonCodec<std::decay_t<Args>>::Decode(args[I], std::get<I>(values), refs, err)), ...);
        if (!ok) return false;
        if constexpr (std::is_void_v<R>) {
            fn(std::get<I>(values)...);
            result = nullptr;
        } else {
            result = JsonCodec<std::decay_t<R>>::Encode(fn(std::get<I>(values)...), refs);
        }
        return true;
    }

    template <typename R, typename... Args, typename F>
    TypeBuilder& AddMethod(std::string name, F fn) {
        MethodInfo m;
        m.name = std::move(name);
        m.arity = sizeof...(Args);
        m.invoke = [fn](Component& c, const Json& args, const RefCodec& refs, Json& result, std::string& err) {
            return Call<R, Args...>(static_cast<T&>(c), fn, args, refs, result, err,
                                    std::index_sequence_for<Args...>{});
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    template <typename R, typename... Args, typename F, size_t... I>
    static bool Call(T& self, F fn, const Json& args, const RefCodec& refs, Json& result, std::string& err,
                     std::index_sequence<I...>) {
        if (!args.is_array() || args.size() != sizeof...(Args)) {
            err = "expects " + std::to_string(sizeof...(Args)) + " argument(s)";
            return false;
        }
        std::tuple<std::decay_t<Args>...> values{};
        bool ok = true;
        ((ok = ok && JsonCodec<std::decay_t<Args>>::Decode(args[I], std::get<I>(values), refs, err)), ...);
        if (!ok) return false;
        if constexpr (std::is_void_v<R>) {
            (self.*fn)(std::get<I>(values)...);
            result = nullptr;
        } else {
            result = JsonCodec<std::decay_t<R>>::Encode((self.*fn)(std::get<I>(values)...), refs);
        }
        return true;
    }

    TypeInfo& info_;
};

class TypeRegistry {
public:
    template <typename T, typename Base = void>
    static bool Register(std::string name, void (*reflect)(TypeBuilder<T>&)) {
        TypeInfo& info = Insert(std::move(name), typeid(T));
        if constexpr (!std::is_void_v<Base>) info.baseType = typeid(Base);
        info.isBehaviour = std::is_base_of_v<Behaviour, T>;
        info.isComponent = std::is_base_of_v<Component, T>;
        if constexpr (std::is_base_of_v<Behaviour, T>) info.hookMask = HookMaskOf<T>();
        if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        TypeBuilder<T> builder(info);
        if (reflect) reflect(builder);
        return true;
    }

    static const TypeInfo* Find(std::string_view name);  // by registered name
    static const TypeInfo* FindByTypeIndex(std::type_index type);
    template <typename T>
    static const TypeInfo* FindByType() {
        return FindByTypeIndex(typeid(T));
    }
    static std::vector<const TypeInfo*> All();

private:
    static TypeInfo& Insert(std::string name, std::type_index type);
};

}  // namespace platform

// Registers a type that is no component (a static holder such as the balance
// tables) for its static operations, under `Name`, which may hold a dot
// ("Orlo.Sdk"); `Id` only makes the registration's own names unique.
#define EMBERLINE_REGISTER_STATICS(Id, Name, Type)                              \
    static void EmberlineReflect_##Id(::platform::TypeBuilder<Type>& t);        \
    [[maybe_unused]] static const bool kEmberlineRegistered_##Id =              \
        ::platform::TypeRegistry::Register<Type>(Name, &EmberlineReflect_##Id); \
    static void EmberlineReflect_##Id([[maybe_unused]] ::platform::TypeBuilder<Type>& t)

// Registers `Type` (declared in the current namespace) with an optional base.
#define EMBERLINE_REGISTER(Type, ...)                                                                         \
    static void EmberlineReflect_##Type(::platform::TypeBuilder<Type>& t);                                    \
    [[maybe_unused]] static const bool kEmberlineRegistered_##Type =                                          \
        ::platform::TypeRegistry::Register<Type __VA_OPT__(, ) __VA_ARGS__>(#Type, &EmberlineReflect_##Type); \
    static void EmberlineReflect_##Type([[maybe_unused]] ::platform::TypeBuilder<Type>& t)
