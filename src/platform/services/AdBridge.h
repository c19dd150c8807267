#pragma once
// The publisher's ad bridge: static methods of a Java class called by name,
// with an optional callback proxy that answers one integer. The JNI form
// talks to a JVM; the desktop form is "not on Android": it makes no call
// and the game answers for it. Answers may come on any thread; hand them to
// MainThreadQueue before touching the game.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"

namespace platform {

class AdBridge {
public:
    using ResultCallback = std::function<void(int)>;  // the proxy's onResult
    virtual ~AdBridge() = default;

    // True when a Java side exists (the app runs on Android).
    virtual bool OnAndroid() const = 0;
    // Calls a static method; args is a JSON array of ints and strings; the
    // answer is an int, a string or null. `proxy` is passed as the last
    // argument when set.
    virtual Json CallStatic(const std::string& className, const std::string& method, const Json& args,
                            ResultCallback proxy) = 0;

    static AdBridge& Current();                                // the desktop form until one is set
    static void SetCurrent(std::unique_ptr<AdBridge> bridge);  // null puts the desktop form back
};

// The desktop form: no Java side, every call answers null.
class DesktopAdBridge final : public AdBridge {
public:
    bool OnAndroid() const override { return false; }
    Json CallStatic(const std::string&, const std::string&, const Json&, ResultCallback) override { return nullptr; }
};

}  // namespace platform
