/*
 * Calls static Java methods through JNI, building the method signature from JSON arguments and
 * turning the answer back into JSON. StartEmbedded finds or creates the process's JVM and
 * registers the proxy's natives before it hands out a bridge; CallStatic then attaches the calling
 * thread, looks up the class and method, and makes the call. A result callback travels as a
 * heap-allocated function whose address Java holds as a long: Deliver calls through it and Release
 * frees it. The proxy class is cached once for the process behind a mutex.
 */
#include "platform/services/jni/JniAdBridge.h"

#include <jni.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr const char* kProxyClass = "org/emberline/bridge/NativeCallbackProxy";
// FindClass takes a plain slashed name, while a signature needs this L...; form. The interface is
// named rather than the proxy class because method lookup matches the declared parameter type
// exactly.
constexpr const char* kCallbackInterface = "Lcom/orlo/Interface/NativeCallback;";

// Raised in CallStatic before the Java object is made and lowered in Release, so both ways of
// freeing a callback balance it.
std::atomic<long> gLiveProxies{0};

using Callback = AdBridge::ResultCallback;

// Java calls these on its own threads; the callback itself decides where the
// answer goes (the game queues it for the frame loop).
void JNICALL Deliver(JNIEnv*, jclass, jlong handle, jint adState) {
    // A zero handle or an empty function is ignored. Any other handle must be one that Release has
    // not freed yet.
    if (auto* cb = reinterpret_cast<Callback*>(handle); cb && *cb) (*cb)(static_cast<int>(adState));
}
void JNICALL Release(JNIEnv*, jclass, jlong handle) {
    // Must run once per handle, since it deletes the callback. CallStatic also calls it directly
    // when no Java object came to own the handle.
    delete reinterpret_cast<Callback*>(handle);
    gLiveProxies.fetch_sub(1, std::memory_order_relaxed);
}

// The env of this thread, attaching it to the JVM the first time it calls.
JNIEnv* EnvOf(JavaVM* vm) {
    JNIEnv* env = nullptr;
    // An env belongs to one thread, so it is asked for on each call instead of being kept in the
    // bridge.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) == JNI_OK) return env;
    // As a daemon, this thread does not hold up the JVM's shutdown.
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    return env;
}

std::string Slashed(std::string name) {
    // "com.a.B" becomes "com/a/B", the form FindClass expects.
    for (char& c : name)
        if (c == '.') c = '/';
    return name;
}

bool TakeException(JNIEnv* env, const std::string& what) {
    // Most JNI functions may not be called while an exception is pending, so this has to run
    // straight after a call into Java.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();  // stderr: the Java stack
    env->ExceptionClear();
    Log::Warning("java bridge: " + what + " threw");
    return true;
}

// The proxy class and its natives, registered once per JVM.
jclass ProxyClass(JNIEnv* env, std::string& error) {
    static std::mutex mutex;
    static jclass cls = nullptr;
    std::lock_guard lock(mutex);
    if (cls) return cls;
    jclass local = env->FindClass(kProxyClass);
    if (!local) {
        // A failed FindClass leaves an exception pending, which would break the next JNI call.
        env->ExceptionClear();
        error = std::string("no class ") + kProxyClass + " on the class path";
        return nullptr;
    }
    // The signatures must match the C++ functions after their env and class parameters: (JI)V is a
    // jlong and a jint returning nothing.
    static const JNINativeMethod natives[] = {
        {const_cast<char*>("deliver"), const_cast<char*>("(JI)V"), reinterpret_cast<void*>(&Deliver)},
        {const_cast<char*>("release"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&Release)},
    };
    if (env->RegisterNatives(local, natives, 2) != JNI_OK) {
        env->ExceptionClear();
        error = "cannot register the proxy's native methods";
        return nullptr;
    }
    // A local reference ends with its native frame and is valid on one thread only; the global one
    // lets every later call share the class.
    cls = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return cls;
}

}  // namespace

JniAdBridge::JniAdBridge(JavaVM_* vm) : vm_(vm) {}

long JniAdBridge::LiveProxies() { return gLiveProxies.load(std::memory_order_relaxed); }

std::unique_ptr<JniAdBridge> JniAdBridge::StartEmbedded(const std::string& classPath, std::string& error) {
    static std::mutex mutex;
    static JavaVM* vm = nullptr;
    std::lock_guard lock(mutex);
    if (!vm) {
        JavaVM* existing = nullptr;
        jsize count = 0;
        // A JVM that is already running is taken as it is, so classPath has no effect on it.
        if (JNI_GetCreatedJavaVMs(&existing, 1, &count) == JNI_OK && count > 0) {
            vm = existing;
        } else {
            std::string option = "-Djava.class.path=" + classPath;
#ifdef EMBERLINE_JAVA_CLASSES
            option += std::string(":") + EMBERLINE_JAVA_CLASSES;
#endif
            std::vector<JavaVMOption> options(4);
            // The options point into this string, so it has to outlive JNI_CreateJavaVM.
            options[0].optionString = option.data();
            options[1].optionString = const_cast<char*>("-Xrs");     // the game keeps its own signals
            options[2].optionString = const_cast<char*>("-Xmx64m");  // the bridge needs little
            // No tool may attach to the game's JVM (and its listener thread races at exit).
            options[3].optionString = const_cast<char*>("-XX:+DisableAttachMechanism");
            JavaVMInitArgs args{};
            args.version = JNI_VERSION_1_8;
            args.nOptions = static_cast<jint>(options.size());
            args.options = options.data();
            args.ignoreUnrecognized = JNI_FALSE;
            JNIEnv* env = nullptr;
            if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
                // Left null so that a later call tries to start the JVM again.
                vm = nullptr;
                error = "the Java VM did not start";
                return nullptr;
            }
        }
    }
    JNIEnv* env = EnvOf(vm);
    if (!env) {
        error = "cannot attach this thread to the Java VM";
        return nullptr;
    }
    // Checked here so a missing proxy class is reported at start and not at the first call with a
    // callback.
    if (!ProxyClass(env, error)) return nullptr;
    return std::make_unique<JniAdBridge>(reinterpret_cast<JavaVM_*>(vm));
}

Json JniAdBridge::CallStatic(const std::string& className, const std::string& method, const Json& args,
                             ResultCallback proxy) {
    JavaVM* vm = reinterpret_cast<JavaVM*>(vm_);
    JNIEnv* env = EnvOf(vm);
    if (!env) return nullptr;
    // Local references of this call go with the frame, whatever path it leaves by.
    if (env->PushLocalFrame(16) != JNI_OK) return nullptr;
    struct Frame {
        JNIEnv* env;
        ~Frame() { env->PopLocalFrame(nullptr); }
    } frame{env};

    const std::string what = className + "." + method;
    jclass cls = env->FindClass(Slashed(className).c_str());
    if (!cls) {
        env->ExceptionClear();
        Log::Warning("java bridge: no class " + className);
        return nullptr;
    }
    // The arguments 3 and "x" plus a callback give
    // "(ILjava/lang/String;Lcom/orlo/Interface/NativeCallback;)"; the result type is added during
    // the lookup below. Signature and values must grow in step.
    std::string signature = "(";
    std::vector<jvalue> values;
    for (const Json& a : args) {
        jvalue v{};
        if (a.is_number_integer()) {
            v.i = a.get<jint>();
            signature += "I";
        } else if (a.is_string()) {
            v.l = env->NewStringUTF(a.get<std::string>().c_str());
            signature += "Ljava/lang/String;";
        } else {
            Log::Warning("java bridge: " + what + ": only ints and strings are passed");
            return nullptr;
        }
        values.push_back(v);
    }
    if (proxy) {
        std::string error;
        jclass proxyClass = ProxyClass(env, error);
        if (!proxyClass) {
            Log::Warning("java bridge: " + error);
            return nullptr;
        }
        jmethodID make = env->GetMethodID(proxyClass, "<init>", "(J)V");
        // Java can only carry a number, so the callback moves to the heap and its address becomes
        // the handle.
        auto* held = new Callback(std::move(proxy));
        gLiveProxies.fetch_add(1, std::memory_order_relaxed);
        jobject object = make ? env->NewObject(proxyClass, make, reinterpret_cast<jlong>(held)) : nullptr;
        if (!object) {
            // No Java object owns it: free it here.
            env->ExceptionClear();
            Release(env, nullptr, reinterpret_cast<jlong>(held));
            Log::Warning("java bridge: cannot make the callback proxy");
            return nullptr;
        }
        jvalue v{};
        v.l = object;
        values.push_back(v);
        signature += kCallbackInterface;
    }
    signature += ")";

    // The answer's type is the method's own: an int, a String, or nothing.
    for (const char* result : {"I", "Ljava/lang/String;", "V"}) {
        jmethodID id = env->GetStaticMethodID(cls, method.c_str(), (signature + result).c_str());
        if (!id) {
            // A failed lookup leaves an exception pending, which must go before the next result
            // type is tried.
            env->ExceptionClear();
            continue;
        }
        const jvalue* argv = values.empty() ? nullptr : values.data();
        if (result[0] == 'I') {
            const jint r = env->CallStaticIntMethodA(cls, id, argv);
            if (TakeException(env, what)) return nullptr;
            return static_cast<int>(r);
        }
        if (result[0] == 'L') {
            auto s = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, argv));
            // The exception is tested first because the returned reference means nothing when the
            // method threw.
            if (TakeException(env, what) || !s) return nullptr;
            const char* chars = env->GetStringUTFChars(s, nullptr);
            Json out = chars ? Json(std::string(chars)) : Json(nullptr);
            if (chars) env->ReleaseStringUTFChars(s, chars);
            return out;
        }
        env->CallStaticVoidMethodA(cls, id, argv);
        TakeException(env, what);
        return nullptr;
    }
    Log::Warning("java bridge: no static method " + what + signature);
    return nullptr;
}

}  // namespace platform
