/*
 * Ties coroutine suspension to the scheduler. Each wait passes the state held in the awaiting
 * routine's promise to RoutineScheduler::Current() along with what it waits for, while awaiting a
 * Routine starts it as a nested one under the same owner.
 */
#include "engine/time/Routine.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/time/RoutineScheduler.h"

namespace furrow {

// The bare throw rethrows the active exception to read its message. Returning normally then takes
// the coroutine to its final suspend, so a failure ends the routine without reaching whoever
// resumed it.
void Routine::promise_type::unhandled_exception() {
    std::string where;
    if (state && state->owner) where = " (owner '" + state->owner->gameObject()->Name() + "')";
    try {
        throw;
    } catch (const std::exception& e) {
        log::EngineError("routine failed" + where + ": " + e.what());
    } catch (...) {
        log::EngineError("routine failed" + where);
    }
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

Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this), nullptr}; }

// Returning false resumes the awaiting routine at once; true leaves it suspended until the child
// ends, with the child marked to be stopped along with it.
bool Routine::Awaiter::await_suspend(Routine::Handle h) {
    RoutineState* self = h.promise().state;
    if (!self) return false;
    auto& scheduler = RoutineScheduler::Current();
    started = scheduler.Start(self->owner.Get(), std::move(routine));
    if (!started || started->Finished()) return false;  // ended in its first step: go on
    started->nested = true;
    scheduler.WaitFor(self, started);
    return true;
}

// Reached only while target is unfinished; target is not marked nested, unlike a directly awaited
// Routine.
void Coroutine::Awaiter::await_suspend(Routine::Handle h) {
    RoutineScheduler::Current().WaitFor(h.promise().state, target);
}

void NextFrame::await_suspend(Routine::Handle h) {
    RoutineScheduler::Current().Wait(h.promise().state, WaitKind::NextFrame);
}
void EndOfFrame::await_suspend(Routine::Handle h) {
    RoutineScheduler::Current().Wait(h.promise().state, WaitKind::EndOfFrame);
}
void WaitForSeconds::await_suspend(Routine::Handle h) {
    RoutineScheduler::Current().Wait(h.promise().state, WaitKind::ScaledTime, seconds_);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    RoutineScheduler::Current().Wait(h.promise().state, WaitKind::RealTime, seconds_);
}

}  // namespace furrow
