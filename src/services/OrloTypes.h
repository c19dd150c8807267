#pragma once
// The ad bridge's small types: how an ad ended, the distribution channel,
// the names of remote configuration values and a screen size.
#include <cstdint>

namespace game::Orlo {

// The numbers the Java side sends.
enum class AdState : int32_t { ERROR = 0, SUCC = 1, SHOW = 2, CLOSE = 3, CLICK = 4 };

// NO: the bridge has no ad channel, show requests are answered here.
enum class Channel : int32_t { NO = 0, MI = 1, OPPO = 2, VIVO = 3 };

// Remote configuration names; the name itself is what is sent.
enum class RemoteDataKey : int32_t {
    is_shen_he = 0,
    is_shield_area,
    ZJManwc,
    YXZanwc,
    GQYanwc,
    GQYanwc2,
    GQYanwc3,
    GQYanwc4,
    PFSYYanwc,
    WZwc,
    WZwc2,
    WZwc3,
    WZwc4,
    WZwc5,
    WZwc6,
    WZwc7,
    WZwc8,
};
const char* RemoteDataKeyName(RemoteDataKey key);

struct Size {
    int32_t Width = 0;
    int32_t Height = 0;
    Size() = default;
    Size(int32_t width, int32_t height) : Width(width), Height(height) {}
};

}  // namespace game::Orlo
