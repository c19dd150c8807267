/*
 * Turns each request into a static method name plus JSON arguments and sends it through the
 * current AdBridge. Show requests look at the channel first: with NO the callback is answered
 * before the function returns, otherwise the bridge gets it wrapped in a NativeCallback and
 * answers through that. Remote values arrive as text, which RemoteString fetches and a Convert
 * overload turns into the type of the default. The registration at the end offers the same
 * functions to the console, with adapters where a callback, a Size or a typed default is involved.
 */
#include "services/OrloSdk.h"

#include <charconv>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/TextNumber.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/services/AdBridge.h"
#include "services/NativeCallback.h"

using platform::AdBridge;
using platform::Json;
using platform::Log;

namespace game::Orlo {

// The enum's number is the index, so the names must stand in exactly the order of RemoteDataKey,
// from is_shen_he at 0 to WZwc8 at 16. A key added to the enum needs its name at the same position
// here.
const char* RemoteDataKeyName(RemoteDataKey key) {
    static const char* const kNames[] = {"is_shen_he", "is_shield_area", "ZJManwc",   "YXZanwc", "GQYanwc", "GQYanwc2",
                                         "GQYanwc3",   "GQYanwc4",       "PFSYYanwc", "WZwc",    "WZwc2",   "WZwc3",
                                         "WZwc4",      "WZwc5",          "WZwc6",     "WZwc7",   "WZwc8"};
    const int i = static_cast<int>(key);
    // A number outside the table gives an empty name. RemoteString declines such a name, and
    // RemoteKeyNamed ends its search on it.
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "";
}

namespace {
// Only with proxy set does the bridge receive a result callback; without it the callback argument
// is dropped and just the direct return value counts.
Json Call(const char* method, const Json& args = Json::array(), Sdk::Callback callback = nullptr, bool proxy = false) {
    AdBridge::ResultCallback result;
    if (proxy) {
        auto native = std::make_shared<NativeCallback>();
        native->setListener(std::move(callback));
        // The lambda owns a share of the NativeCallback, so the listener lives as long as the
        // bridge holds this function, well past the end of Call.
        result = [native](int state) { native->onResult(state); };
    }
    return AdBridge::Current().CallStatic(Sdk::CLASS_NAME, method, args, std::move(result));
}
}  // namespace

bool Sdk::OnAndroid() { return AdBridge::Current().OnAndroid(); }

Channel Sdk::getChannel() {
    if (!OnAndroid()) return Channel::NO;
    const Json r = Call("getChannel");
    const int c = r.is_number_integer() ? r.get<int>() : 0;
    // An answer that is no integer was already turned into 0. The range check then maps 0, 7 or -1
    // to NO, so the cast yields nothing but the named channels.
    return c >= 1 && c <= 3 ? static_cast<Channel>(c) : Channel::NO;
}

// The localAnswer is used whenever the channel is NO, which includes Android when the bridge
// reports no channel. In that case the callback runs before ShowAd returns, so callers must be
// ready for it at once. A null log means nothing is logged.
void Sdk::ShowAd(const char* method, const char* log, AdState localAnswer, Callback callback) {
    if (getChannel() == Channel::NO) {
        if (log) Log::Info(log);
        if (callback) callback(localAnswer);
        return;
    }
    Call(method, Json::array(), std::move(callback), true);
}

void Sdk::showVideo(Callback callback) { ShowAd("showVideo", nullptr, AdState::SUCC, std::move(callback)); }
void Sdk::showInter(Callback callback) {
    ShowAd("showInter", "ORLO_GAME 展示插屏", AdState::ERROR, std::move(callback));
}
void Sdk::showBanner(Callback callback) {
    ShowAd("showBanner", "ORLO_GAME 展示Banner", AdState::ERROR, std::move(callback));
}
void Sdk::showInterVideo(Callback callback) { ShowAd("showInterVideo", nullptr, AdState::ERROR, std::move(callback)); }

// Has its own channel branch because ShowAd sends an empty argument list, while this call carries
// the rectangle in the order left, top, width, height.
void Sdk::showInner(int left, int top, int width, int height, Callback callback) {
    if (getChannel() == Channel::NO) {
        Log::Info("ORLO_GAME 展示大图");
        if (callback) callback(AdState::ERROR);
        return;
    }
    Call("showTempInner", Json::array({left, top, width, height}), std::move(callback), true);
}

// The hide calls test the platform and not the channel, so on Android they are sent even when the
// channel is NO.
void Sdk::hideInter() {
    if (OnAndroid())
        Call("hideInter");
    else
        Log::Info("ORLO_GAME 隐藏插屏");
}
void Sdk::hideBanner() {
    if (OnAndroid())
        Call("hideBanner");
    else
        Log::Info("ORLO_GAME 隐藏Banner");
}
void Sdk::hideInner() {
    if (OnAndroid())
        Call("hideTempInner");
    else
        Log::Info("ORLO_GAME 隐藏大图");
}
void Sdk::showPrivacy() {
    if (OnAndroid()) Call("showPrivacy");
}
void Sdk::showMoreGame() {
    if (OnAndroid()) Call("jumpLeisureSubject");
}
void Sdk::clickBtnToAd() {
    if (OnAndroid()) Call("clickBtnToAd");
}

std::string Sdk::getServiceEmail() {
    if (!OnAndroid()) return "";
    const Json r = Call("getServiceEmail");
    return r.is_string() ? r.get<std::string>() : "";
}

// Splits at the first 'x' and writes out only on success. For "1920x1080" the split is at 4: the
// first number must end exactly there and the second at the end of the text.
bool Sdk::ParseScreenSize(const std::string& text, Size& out) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* b = text.data();
    auto rw = std::from_chars(b, b + x, w);
    auto rh = std::from_chars(b + x + 1, b + text.size(), h);
    // Comparing the end pointers refuses leftovers: "1920 x1080" stops at the space and "1x2x3" at
    // the second 'x'. An empty part fails through the error code.
    if (rw.ec != std::errc{} || rw.ptr != b + x || rh.ec != std::errc{} || rh.ptr != b + text.size()) return false;
    if (w <= 0 || h <= 0) return false;
    out = Size(w, h);
    return true;
}

Size Sdk::getScreenSize() {
    const Size screen(platform::Screen::width(), platform::Screen::height());
    if (!OnAndroid()) return screen;
    const Json r = Call("getScreenSize");
    Size parsed;
    // A malformed answer ("1280x", "abc") falls back to the engine's screen.
    if (r.is_string() && ParseScreenSize(r.get<std::string>(), parsed)) return parsed;
    return screen;
}

// Accepts a leading minus but no plus, spaces or fraction, so "-5" passes and "+5" or "5.0" does
// not. 2147483648 fails as out of range, which is why the Convert overloads can call std::stoi
// afterwards without it throwing.
bool Sdk::isNumber(const std::string& value) {
    int v = 0;
    auto r = std::from_chars(value.data(), value.data() + value.size(), v);
    return !value.empty() && r.ec == std::errc{} && r.ptr == value.data() + value.size();
}

// False means the bridge was not asked, and getRemoteData then returns the default. True means the
// call was made; out is empty if the answer was no string.
bool Sdk::RemoteString(const std::string& name, std::string& out) {
    if (!OnAndroid() || name.empty()) return false;
    const Json r = Call("getRemoteData", Json::array({name}));
    out = r.is_string() ? r.get<std::string>() : "";
    Log::Info("ORLO_GAME getRemoteData key: " + name + ", data: " + out);
    return true;
}

// The caller puts the default into out beforehand, so text that matches nothing, such as "yes",
// keeps it. Numbers are tried first: "0" is false and "2" is true.
void Sdk::Convert(const std::string& raw, bool& out) {
    if (isNumber(raw)) {
        out = std::stoi(raw) != 0;
        return;
    }
    if (raw == "true" || raw == "True" || raw == "TRUE")
        out = true;
    else if (raw == "false" || raw == "False" || raw == "FALSE")
        out = false;
}

void Sdk::Convert(const std::string& raw, int& out) {
    if (isNumber(raw)) out = std::stoi(raw);
}

void Sdk::Convert(const std::string& raw, float& out) {
    // Parsing into a local keeps the default in out untouched when the text is refused.
    float v = 0;
    if (platform::ParseWholeFloat(raw, v)) out = v;
}

// --- the console's reach -----------------------------------------------------------------
// Every operation is callable as `call Orlo.Sdk.<name> …`. A show operation
// answers with the ad state its callback got at once (null while none came:
// on Android the answer comes later, from the bridge).
namespace {
using platform::RefCodec;
using StaticFn = std::function<bool(const Json&, const RefCodec&, Json&, std::string&)>;

// The holder is shared because the callback may run long after this call has ended; a late state
// then lands in the holder and no longer reaches result. With channel NO, showVideo answers 1 and
// showInter 0.
StaticFn Shown(void (*show)(Sdk::Callback)) {
    return [show](const Json&, const RefCodec&, Json& result, std::string&) {
        auto got = std::make_shared<Json>(nullptr);
        show([got](AdState s) { *got = static_cast<int>(s); });
        result = *got;
        return true;
    };
}

bool RemoteKeyNamed(const std::string& name, RemoteDataKey& out) {
    // Counts up until the empty name past the table's end, so an empty entry inside the table
    // would hide the keys behind it.
    for (int i = 0; *RemoteDataKeyName(static_cast<RemoteDataKey>(i)); ++i)
        if (name == RemoteDataKeyName(static_cast<RemoteDataKey>(i))) {
            out = static_cast<RemoteDataKey>(i);
            return true;
        }
    return false;
}
}  // namespace

EMBERLINE_REGISTER_STATICS(OrloSdk, "Orlo.Sdk", Sdk) {
    t.Static("getChannel", &Sdk::getChannel)
        .Static("showVideo", 0, Shown(&Sdk::showVideo))
        .Static("showInter", 0, Shown(&Sdk::showInter))
        .Static("hideInter", &Sdk::hideInter)
        .Static("showBanner", 0, Shown(&Sdk::showBanner))
        .Static("hideBanner", &Sdk::hideBanner)
        .Static("showInterVideo", 0, Shown(&Sdk::showInterVideo))
        .Static("showInner", 4,
                [](const Json& args, const RefCodec&, Json& result, std::string& error) {
                    // Checked before anything is requested: 10.5 or "10" ends with the error and
                    // no ad call.
                    for (const Json& a : args)
                        if (!a.is_number_integer()) {
                            error = "expects four whole numbers: left, top, width, height";
                            return false;
                        }
                    auto got = std::make_shared<Json>(nullptr);
                    Sdk::showInner(args[0].get<int>(), args[1].get<int>(), args[2].get<int>(), args[3].get<int>(),
                                   [got](AdState s) { *got = static_cast<int>(s); });
                    result = *got;
                    return true;
                })
        .Static("hideInner", &Sdk::hideInner)
        .Static("showPrivacy", &Sdk::showPrivacy)
        .Static("showMoreGame", &Sdk::showMoreGame)
        .Static("clickBtnToAd", &Sdk::clickBtnToAd)
        .Static("getServiceEmail", &Sdk::getServiceEmail)
        .Static("getScreenSize", 0,
                [](const Json&, const RefCodec&, Json& result, std::string&) {
                    const Size size = Sdk::getScreenSize();
                    result = Json::array({size.Width, size.Height});
                    return true;
                })
        .Static("isNumber", &Sdk::isNumber)
        // getRemoteData NAME DEFAULT: the default's JSON kind picks the type (true/false, 3, 1.5, "text").
        .Static("getRemoteData", 2, [](const Json& args, const RefCodec&, Json& result, std::string& error) {
            RemoteDataKey key{};
            if (!args[0].is_string() || !RemoteKeyNamed(args[0].get<std::string>(), key)) {
                error = "the first argument is a remote value's name, such as \"is_shen_he\"";
                return false;
            }
            const Json& d = args[1];
            // Whole numbers must be tested before numbers in general, since 3 satisfies both tests
            // and would otherwise be read as a float.
            if (d.is_boolean())
                result = Sdk::getRemoteData<bool>(key, d.get<bool>());
            else if (d.is_number_integer())
                result = Sdk::getRemoteData<int>(key, d.get<int>());
            else if (d.is_number())
                result = Sdk::getRemoteData<float>(key, d.get<float>());
            else if (d.is_string())
                result = Sdk::getRemoteData<std::string>(key, d.get<std::string>());
            else {
                error = "the default is a boolean, a number or a text";
                return false;
            }
            return true;
        });
}

}  // namespace game::Orlo
