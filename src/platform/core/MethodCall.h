#pragma once
// Calling registered methods by name: button targets and events in data name
// an object and a method; animation events name a method on the animated object.
#include <string>
#include <string_view>

#include "platform/core/Json.h"
#include "platform/core/Ref.h"

namespace platform {

class GameObject;

// A data-bound target: object, optional component type, method, argument.
struct MethodBinding {
    Ref<GameObject> target;
    std::string component;  // empty: the first component that has the method
    std::string method;
    Json argument;  // null: call without arguments
    template <class V>
    static void Reflect(V& v) {
        v("target", &MethodBinding::target);
        v("component", &MethodBinding::component);
        v("method", &MethodBinding::method);
        v("argument", &MethodBinding::argument);
    }
};

// Calls the binding; false (and a log line once) when the target or method is missing.
bool Invoke(const MethodBinding& binding);
// Calls `method` on every component of `object` that registers it (with
// `argument` when the method takes one). Returns how many were called.
int SendMessage(GameObject& object, std::string_view method, const Json& argument = nullptr);

}  // namespace platform
