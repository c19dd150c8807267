#pragma once
// The ad bridge's real transport: static methods of the publisher's Java class
// called through JNI, with the game's callbacks handed over as
// org.emberline.bridge.NativeCallbackProxy objects (a Java class whose native
// method forwards each onResult to the callback, on the thread Java calls
// from). On a phone the app gives us its running JVM; on the desktop and in
// tests an embedded JVM is started with a class path holding the bridge.
// Built with EMBERLINE_JNI; the game never includes this header.
//
//   auto bridge = JniAdBridge::StartEmbedded(classPath, error);
//   if (bridge) AdBridge::SetCurrent(std::move(bridge));
#include <memory>
#include <string>

#include "platform/services/AdBridge.h"

struct JavaVM_;

namespace platform {

class JniAdBridge final : public AdBridge {
public:
    // A JVM already running in the process (the app's own, on a phone).
    explicit JniAdBridge(JavaVM_* vm);
    // Starts the process's JVM with `classPath` (plus the proxy's classes) the
    // first time, and uses it afterwards: a process can hold only one. Null
    // with a message when the JVM or the proxy class cannot be had.
    static std::unique_ptr<JniAdBridge> StartEmbedded(const std::string& classPath, std::string& error);

    bool OnAndroid() const override { return true; }
    // Arguments: JSON ints become int, strings java.lang.String, the proxy
    // com.orlo.Interface.NativeCallback (last). The method is looked up with
    // an int, a String and then a void result; a Java exception is logged,
    // cleared and answered with null.
    Json CallStatic(const std::string& className, const std::string& method, const Json& args,
                    ResultCallback proxy) override;

    // Proxy callbacks still held by Java objects the collector has not taken yet.
    static long LiveProxies();

private:
    JavaVM_* vm_;
};

}  // namespace platform
