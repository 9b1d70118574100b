#pragma once
// Timed routines as C++20 coroutines. A routine is started on a component, which owns it:
// its first step runs inside the start call, up to its first wait; it ends silently when the
// owner's object stops being active in the hierarchy or is destroyed, and is not resumed on
// re-activation. Waits:
//   co_await NextFrame();            resumes in the next frame's routine phase, never this frame
//   co_await EndOfFrame();           after this frame's late steps and rendering
//   co_await WaitForSeconds(s);      s seconds of scaled time (a wait object can be awaited again)
//   co_await WaitForSecondsRealtime(s);
//   co_await otherCoroutine;         until another started routine ends
//   co_await SomeRoutine();          runs a nested routine on the same owner, to its end
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/BlockPool.h"
#include "engine/scene/Object.h"

namespace furrow {

class Component;
class RoutineScheduler;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Routine frames come and go every frame (a shake, a splash): they reuse pooled blocks.
        static void* operator new(std::size_t size) { return block_pool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            block_pool::Release(frame, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a routine object runs it nested, owned by the awaiting routine's owner.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    Handle handle_;
};

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Routine };

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    Ref<Component> owner;
    WaitKind wait = WaitKind::None;
    bool running = false;
    bool done = false;
    bool stopped = false;
    uint64_t waitFrame = 0;  // frame in which the current wait began
    double waitStart = 0;
    double waitDuration = 0;
    std::shared_ptr<RoutineState> child;  // routine this one waits for
    RoutineState* parent = nullptr;       // routine waiting for this one
    bool nested = false;                  // stopped together with its parent

    bool Finished() const { return done || stopped; }
};

// A started routine; a default-constructed one is none. Stopping is harmless on none, on an
// ended and on a stopped routine.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && !state_->Finished(); }
    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::shared_ptr<RoutineState>& State() const { return state_; }
    friend bool operator==(const Coroutine& a, const Coroutine& b) { return a.state_ == b.state_; }

    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const noexcept { return !target || target->Finished(); }
        void await_suspend(Routine::Handle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {state_}; }

private:
    std::shared_ptr<RoutineState> state_;
};

struct Routine::Awaiter {
    Routine routine;
    std::shared_ptr<RoutineState> started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Counts its duration afresh from every await, so one object can be reused.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    float seconds_;
};

class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    float seconds_;
};

}  // namespace furrow
