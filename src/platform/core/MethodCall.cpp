/*
 * Looks up a method by name in a component's TypeInfo and calls it with a Json argument. Invoke
 * resolves one MethodBinding to the first fitting component and calls that one, while SendMessage
 * walks the whole component list and counts the successes. Both go through FindCallable to choose
 * an overload and CallOn to run it, where a failed call becomes a warning and false.
 */
#include "platform/core/MethodCall.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPaths.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {
bool CallOn(Component& c, const MethodInfo& m, const Json& argument) {
    Json args = Json::array();
    if (m.arity == 1) args.push_back(argument);
    Json result;
    std::string error;
    if (!m.invoke(c, args, PathRefCodec::Instance(), result, error)) {
        Log::WarningOnce("call:" + m.name + error, "calling " + m.name + " failed: " + error);
        return false;
    }
    return true;
}

// Matches arity to the argument: with an argument of 5 the one-parameter form wins and the
// no-parameter form is the fallback, which drops the 5. With null the order is reversed, so a
// method that exists only with one parameter receives null.
const MethodInfo* FindCallable(const Component& c, std::string_view method, const Json& argument) {
    const TypeInfo* t = c.typeInfo();
    if (!t) return nullptr;
    if (!argument.is_null())
        if (const MethodInfo* m = t->FindMethod(method, 1)) return m;
    if (const MethodInfo* m = t->FindMethod(method, 0)) return m;
    return t->FindMethod(method, 1);
}
}  // namespace

bool Invoke(const MethodBinding& binding) {
    GameObject* go = binding.target.Get();
    if (!go) {
        Log::WarningOnce("bind-target:" + binding.method, "a bound call to " + binding.method + " has no target");
        return false;
    }
    for (const auto& c : go->components()) {
        if (!binding.component.empty() && c->TypeName() != binding.component) {
            const TypeInfo* wanted = TypeRegistry::Find(binding.component);
            if (!wanted || !c->typeInfo() || !c->typeInfo()->IsA(*wanted)) continue;
        }
        // The search ends at the first match, even if that call fails; later components are not
        // tried.
        if (const MethodInfo* m = FindCallable(*c, binding.method, binding.argument))
            return CallOn(*c, *m, binding.argument);
    }
    Log::WarningOnce("bind-method:" + PathOf(go) + binding.method, "no method " + binding.method + " on " + PathOf(go));
    return false;
}

int SendMessage(GameObject& object, std::string_view method, const Json& argument) {
    int called = 0;
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (const MethodInfo* m = FindCallable(c, method, argument))
            if (CallOn(c, *m, argument)) ++called;
    }
    return called;
}

}  // namespace platform
