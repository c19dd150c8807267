#pragma once
// Routines: timed sequences written as C++20 coroutines and resumed by the
// frame loop. A routine belongs to a behaviour and stops with it (deactivate
// or destroy).
//
//   Routine Countdown() {
//       for (int i = 10; i > 0; --i) co_await WaitForSeconds{1};  // game time
//       co_await Until{[this] { return ready; }};
//       co_await OtherRoutine();                                   // nested
//   }
//   StartCoroutine(Countdown());
//
// g++ 12 destroys a lambda's captures twice when the lambda is built inside
// the co_await expression itself; a predicate that captures anything with a
// destructor (a shared_ptr, a string) goes into a named awaitable first:
//   Until done{[request] { return request->IsDone(); }};
//   co_await done;
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class Behaviour;
struct RoutineState;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a nested step of the caller.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Identifies a started routine; stays valid (and reports not running) after it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    bool IsRunning() const;

private:
    uint64_t id_ = 0;
};

enum class RoutineWait { None, GameTime, RealTime, NextFrame, EndOfFrame, Until };

struct RoutineState {
    uint64_t id = 0;
    Ref<Behaviour> owner;
    bool owned = false;                   // started by a behaviour (stops with it)
    std::coroutine_handle<> root;         // the top-level frame, owned here
    std::coroutine_handle<> resumePoint;  // the innermost suspended frame
    RoutineWait wait = RoutineWait::None;
    double resumeAt = 0;
    int64_t suspendFrame = 0;
    bool suspendedAtEnd = false;  // suspended while end-of-frame routines ran
    std::function<bool()> until;
    bool done = false, stopped = false, running = false;
};

// Awaitables.
struct WaitForSeconds {  // game seconds: follows the time scale, 0 waits one frame
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {  // unscaled seconds
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame {  // resumes in the next frame, after Update
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct EndOfFrame {  // resumes at the end of this frame
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct Until {  // resumes once the predicate holds (checked every frame)
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// The scheduler the frame loop drives.
class Routines {
public:
    static Routines& Instance();

    RoutineHandle Start(Routine routine, Behaviour* owner);  // runs to its first wait at once
    void Stop(uint64_t id);
    void StopAllOf(const Behaviour* owner);
    void StopAll();
    bool IsRunning(uint64_t id) const;
    size_t Count() const;

    void ResumeFrame();       // game-time, real-time, next-frame and predicate waits
    void ResumeEndOfFrame();  // end-of-frame waits

private:
    void Resume(RoutineState& s);
    void Sweep();
    std::vector<std::unique_ptr<RoutineState>> states_;
    uint64_t nextId_ = 1;
    bool inEndPhase_ = false;
    int passDepth_ = 0;
    friend struct EndOfFrame;
    friend struct NextFrame;
    friend struct WaitForSeconds;
    friend struct WaitForSecondsRealtime;
    friend struct Until;
};

}  // namespace platform
