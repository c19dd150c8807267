/*
 * Keeps timers in one vector, searched by owner id and name, each with an absolute due time on the
 * scaled or unscaled clock. Clearing sets a flag; flagged entries are erased at once outside a
 * tick, otherwise when Tick ends, so callbacks can clear timers without shifting its walk.
 */
#include "platform/core/Timers.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace platform {
namespace {
// Timers without an owner share the null id, so their names must differ from one another.
ObjectId IdOf(const Object* o) { return o ? o->Id() : ObjectId{}; }
double NowFor(bool unscaled) { return unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble(); }
}  // namespace

Timers& Timers::Instance() {
    static Timers instance;
    return instance;
}

const Timers::Timer* Timers::FindTimer(const Object* owner, std::string_view name) const {
    const ObjectId id = IdOf(owner);
    for (const Timer& t : timers_)
        if (!t.cleared && t.owner == id && t.name == name) return &t;
    return nullptr;
}

void Timers::Start(const Object* owner, std::string_view name, float seconds, Callback callback, bool repeating,
                   bool unscaled) {
    Clear(owner, name);
    Timer t;
    t.owner = IdOf(owner);
    t.name = std::string(name);
    t.interval = seconds;
    t.dueAt = NowFor(unscaled) + seconds;
    t.repeating = repeating;
    t.unscaled = unscaled;
    t.callback = std::move(callback);
    timers_.push_back(std::move(t));
}

float Timers::Remaining(const Object* owner, std::string_view name) const {
    const Timer* t = FindTimer(owner, name);
    if (!t) return -1.0f;
    // A timer that is due but has not fired reads 0, which keeps it apart from the -1 for none.
    return static_cast<float>(std::max(0.0, t->dueAt - NowFor(t->unscaled)));
}

bool Timers::IsActive(const Object* owner, std::string_view name) const { return FindTimer(owner, name) != nullptr; }

void Timers::Clear(const Object* owner, std::string_view name) {
    const ObjectId id = IdOf(owner);
    for (Timer& t : timers_)
        if (t.owner == id && t.name == name) t.cleared = true;
    if (!ticking_) std::erase_if(timers_, [](const Timer& t) { return t.cleared; });
}

void Timers::ClearAll(const Object* owner) {
    const ObjectId id = IdOf(owner);
    for (Timer& t : timers_)
        if (t.owner == id) t.cleared = true;
    if (!ticking_) std::erase_if(timers_, [](const Timer& t) { return t.cleared; });
}

void Timers::ClearEverything() {
    for (Timer& t : timers_) t.cleared = true;
    if (!ticking_) timers_.clear();
}

void Timers::Tick() {
    ticking_ = true;
    // The count is fixed up front, so a timer started by a callback waits for the next Tick, even
    // with zero seconds.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& t = timers_[i];
        if (t.cleared) continue;
        if (!t.owner.IsNull() && !Object::Resolve(t.owner)) {
            t.cleared = true;
            continue;
        }
        if (NowFor(t.unscaled) + kTimeSlack < t.dueAt) continue;
        if (t.repeating) {
            // Steps from the due time, not from now, so lateness does not add up: due at 1.0 with
            // interval 0.5 and fired at 1.1, it is next due at 1.5.
            t.dueAt += t.interval > 0 ? t.interval : 0;
        } else {
            // Flagged before the callback runs, so the callback sees this timer as inactive.
            t.cleared = true;
        }
        Callback cb = t.callback;  // the callback may start timers (the vector may grow)
        cb();
    }
    ticking_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.cleared; });
}

}  // namespace platform
