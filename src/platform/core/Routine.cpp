/*
 * Runs coroutines that wait for time, frames or conditions. Start runs a routine at once up to its
 * first wait; after that ResumeFrame and ResumeEndOfFrame resume those whose wait is over. One
 * RoutineState serves a routine and everything it awaits, and its resumePoint names the innermost
 * frame to continue. Stopping only sets a flag, and Sweep frees finished and stopped routines once
 * no pass is running.
 */
#include "platform/core/Routine.h"

#include <algorithm>
#include <exception>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) return p.continuation;  // back to the routine that awaited this one
    // Only a routine that nobody awaited gets here, so done marks the end of the whole chain.
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
    // The state is shared, so an exception in an awaited routine flags the whole chain.
    if (state) state->stopped = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Passes the parent's state to the awaited routine, so a wait inside it is recorded for the whole
// chain, and returns its handle to start it right away.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    return handle_;
}

bool RoutineHandle::IsRunning() const { return id_ != 0 && Routines::Instance().IsRunning(id_); }

namespace {
// Records the coroutine that is waiting, which may be a nested one, together with the frame number
// and phase the passes need to avoid resuming it too early.
RoutineState& Suspend(Routine::Handle h, RoutineWait wait, bool inEndPhase) {
    RoutineState& s = *h.promise().state;
    s.resumePoint = h;
    s.wait = wait;
    s.suspendFrame = Time::frameCount();
    s.suspendedAtEnd = inEndPhase;
    return s;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, RoutineWait::GameTime, Routines::Instance().inEndPhase_).resumeAt = Time::timeAsDouble() + seconds;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, RoutineWait::RealTime, Routines::Instance().inEndPhase_).resumeAt =
        Time::unscaledTimeAsDouble() + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, RoutineWait::NextFrame, Routines::Instance().inEndPhase_);
}
void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, RoutineWait::EndOfFrame, Routines::Instance().inEndPhase_);
}
void Until::await_suspend(Routine::Handle h) noexcept {
    Suspend(h, RoutineWait::Until, Routines::Instance().inEndPhase_).until = std::move(predicate);
}

Routines& Routines::Instance() {
    static Routines instance;
    return instance;
}

RoutineHandle Routines::Start(Routine routine, Behaviour* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto state = std::make_unique<RoutineState>();
    RoutineState& s = *state;
    s.id = nextId_++;
    s.owner = owner;
    s.owned = owner != nullptr;
    s.root = h;
    s.resumePoint = h;
    h.promise().state = &s;
    states_.push_back(std::move(state));
    // The id is copied first because Sweep frees the state if the routine already finished.
    const uint64_t id = s.id;
    Resume(s);
    Sweep();
    return RoutineHandle(id);
}

void Routines::Resume(RoutineState& s) {
    s.wait = RoutineWait::None;
    // The running flag keeps a nested pass from resuming this routine again and keeps Sweep from
    // destroying a frame that is executing.
    s.running = true;
    s.resumePoint.resume();
    s.running = false;
}

void Routines::Stop(uint64_t id) {
    for (auto& s : states_)
        if (s->id == id) s->stopped = true;
    Sweep();
}

void Routines::StopAllOf(const Behaviour* owner) {
    bool any = false;
    for (auto& s : states_) {
        // Routines whose owner is already gone are stopped along the way, whichever owner was
        // asked for; those started without an owner are left alone.
        if (s->owned && (s->owner.Get() == owner || s->owner.IsNull())) {
            s->stopped = true;
            any = true;
        }
    }
    if (any) Sweep();
}

void Routines::StopAll() {
    for (auto& s : states_) s->stopped = true;
    Sweep();
}

bool Routines::IsRunning(uint64_t id) const {
    for (const auto& s : states_)
        if (s->id == id) return !s->done && !s->stopped;
    return false;
}

size_t Routines::Count() const {
    size_t n = 0;
    for (const auto& s : states_)
        if (!s->done && !s->stopped) ++n;
    return n;
}

void Routines::Sweep() {
    if (passDepth_ > 0) return;  // indices must not move under a running pass
    // Frames are destroyed only while not executing; a routine that stops
    // itself is removed once it has suspended.
    for (size_t i = 0; i < states_.size();) {
        RoutineState& s = *states_[i];
        if ((s.done || s.stopped) && !s.running) {
            // The state leaves the list before its frame is destroyed, so destructors of the
            // routine's locals that call back in here find a consistent list. Destroying the root
            // also frees awaited routines through the Routine objects held in its frame.
            std::unique_ptr<RoutineState> dead = std::move(states_[i]);
            states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(i));
            if (dead->root) dead->root.destroy();
        } else {
            ++i;
        }
    }
}

void Routines::ResumeFrame() {
    ++passDepth_;
    const int64_t frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const double realNow = Time::unscaledTimeAsDouble();
    // Routines started while this pass runs are appended and wait for the next pass.
    const size_t count = states_.size();
    for (size_t i = 0; i < count && i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        if (s.done || s.stopped || s.running) continue;
        if (s.owned && s.owner.IsNull()) {
            s.stopped = true;
            continue;
        }
        if (s.suspendFrame >= frame) continue;  // never twice in the frame it suspended
        bool ready = false;
        switch (s.wait) {
            case RoutineWait::GameTime: ready = now + kTimeSlack >= s.resumeAt; break;
            case RoutineWait::RealTime: ready = realNow + kTimeSlack >= s.resumeAt; break;
            case RoutineWait::NextFrame: ready = true; break;
            // An Until without a predicate is ready at the first check.
            case RoutineWait::Until: ready = !s.until || s.until(); break;
            // EndOfFrame waits land here and are left to ResumeEndOfFrame.
            default: break;
        }
        if (ready) Resume(s);
    }
    --passDepth_;
    Sweep();
}

void Routines::ResumeEndOfFrame() {
    inEndPhase_ = true;
    ++passDepth_;
    const int64_t frame = Time::frameCount();
    const size_t count = states_.size();
    for (size_t i = 0; i < count && i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        if (s.done || s.stopped || s.running || s.wait != RoutineWait::EndOfFrame) continue;
        if (s.owned && s.owner.IsNull()) {
            s.stopped = true;
            continue;
        }
        // A wait begun earlier in frame 10 ends in frame 10's end pass; one begun inside that pass
        // has suspendedAtEnd set and waits for frame 11.
        if (s.suspendFrame == frame && s.suspendedAtEnd) continue;
        Resume(s);
    }
    --passDepth_;
    inEndPhase_ = false;
    Sweep();
}

}  // namespace platform
