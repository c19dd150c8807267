#pragma once
// Timers keyed by (owner, callback name): one-shot or repeating, counted in
// game seconds (or unscaled seconds when asked). Starting a timer under a key
// that already runs restarts it. Timers of a destroyed owner are dropped.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class Timers {
public:
    using Callback = std::function<void()>;
    static Timers& Instance();

    void Start(const Object* owner, std::string_view name, float seconds, Callback callback, bool repeating = false,
               bool unscaled = false);
    float Remaining(const Object* owner, std::string_view name) const;  // negative when none runs
    bool IsActive(const Object* owner, std::string_view name) const;
    void Clear(const Object* owner, std::string_view name);
    void ClearAll(const Object* owner);
    void ClearEverything();
    size_t Count() const { return timers_.size(); }

    void Tick();  // frame loop: fires the timers that are due

private:
    struct Timer {
        ObjectId owner;
        std::string name;
        double dueAt = 0;
        float interval = 0;
        bool repeating = false;
        bool unscaled = false;
        bool cleared = false;
        Callback callback;
    };
    const Timer* FindTimer(const Object* owner, std::string_view name) const;
    std::vector<Timer> timers_;
    bool ticking_ = false;
};

}  // namespace platform
