/*
 * Runs coroutine routines step by step. Start runs the first step at once; later steps depend on
 * Wait, which files the state in a list, or WaitFor, which ties it to a child. The two frame
 * passes hand due states to Resume, which runs one step and sends a finished routine to Finish.
 * Finish destroys the coroutine frame and resumes a parent that was waiting for this child, so
 * control can climb several levels in one call. Stopped routines stay in the lists until the next
 * pass skips them.
 */
#include "engine/time/RoutineScheduler.h"

#include <stdexcept>

#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace furrow {
namespace {
RoutineScheduler* currentScheduler = nullptr;
}

RoutineScheduler::RoutineScheduler() {
    currentScheduler = this;
    // Room for a busy level's routines waiting at once (a harvest runs a few hundred: pickups,
    // splashes, health bars), so that the lists do not grow while it plays.
    constexpr size_t kRoom = 512;
    for (auto* list : {&waiting_, &endOfFrame_, &resuming_, &kept_, &endingFrame_}) list->reserve(kRoom);
}

RoutineScheduler::~RoutineScheduler() {
    // Runs while this scheduler is still current, so destructors of routine locals can still call
    // Current().
    StopAll();
    // A newer scheduler may have taken over the pointer; destroying an older one must not clear
    // it.
    if (currentScheduler == this) currentScheduler = nullptr;
}

RoutineScheduler& RoutineScheduler::Current() {
    if (!currentScheduler) throw std::logic_error("no routine scheduler");
    return *currentScheduler;
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* owner, Routine routine,
                                                      RoutineState* parent) {
    // An empty routine gives null rather than a finished state.
    if (!routine) return nullptr;
    auto state = std::allocate_shared<RoutineState>(block_pool::Allocator<RoutineState>());
    state->handle = routine.Release();
    // Set before the first step, so that code reaching the state through the promise finds it.
    state->handle.promise().state = state.get();
    state->owner = owner;
    state->parent = parent;
    Resume(state);
    return state;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->Finished()) return;
    // The step may drop the reference the caller passed; this copy holds the state until Finish
    // returns.
    auto keepAlive = state;
    // Cleared before the step, so that a wait begun inside it is what remains afterwards.
    state->wait = WaitKind::None;
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->handle.done()) state->done = true;
    // Also reached when the step stopped its own routine: Stop only set the flag, and the frame is
    // destroyed here.
    if (state->Finished()) Finish(state.get());
}

void RoutineScheduler::Finish(RoutineState* state) {
    if (state->handle) {
        state->handle.destroy();
        state->handle = {};
    }
    if (state->child) {
        // Detached first, so that stopping the child cannot lead back here. A child that is not
        // nested runs on without a parent.
        auto child = std::move(state->child);
        child->parent = nullptr;
        if (child->nested) Stop(child);
    }
    RoutineState* parent = state->parent;
    state->parent = nullptr;
    // Only a child that ran to its end wakes its parent; a stopped one does not.
    if (parent && state->done && !state->stopped && parent->wait == WaitKind::Routine &&
        !parent->Finished()) {
        parent->child.reset();
        Resume(parent->shared_from_this());
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->Finished()) return;
    state->stopped = true;
    // A routine stopped by code it called itself finishes when its current step returns.
    if (!state->running) Finish(state.get());
}

void RoutineScheduler::Wait(RoutineState* state, WaitKind kind, float seconds) {
    const TimeState& t = Time::State();
    state->wait = kind;
    // With a 0.5 s scaled wait begun in frame 10 at time 3.0, the routine is due from frame 11 on,
    // once time reaches 3.5.
    state->waitFrame = t.frameCount;
    state->waitDuration = seconds;
    state->waitStart = kind == WaitKind::RealTime ? t.unscaledTime : t.time;
    auto shared = state->shared_from_this();
    if (kind == WaitKind::EndOfFrame)
        endOfFrame_.push_back(std::move(shared));
    else
        waiting_.push_back(std::move(shared));
}

// The parent joins no list, since the child's Finish is what wakes it; the child must therefore
// still be unfinished.
void RoutineScheduler::WaitFor(RoutineState* state, std::shared_ptr<RoutineState> child) {
    state->wait = WaitKind::Routine;
    child->parent = state;
    state->child = std::move(child);
}

void RoutineScheduler::ResumeFrameWaits() {
    if (waiting_.empty()) return;
    const TimeState& t = Time::State();
    // The lists swap places with scratch ones that keep their capacity, so a frame whose
    // routines only wait again allocates nothing.
    std::vector<std::shared_ptr<RoutineState>>& list = resuming_;
    // Steps run below may call Wait, which appends to waiting_, now a different vector from the
    // one being walked.
    list.swap(waiting_);
    std::vector<std::shared_ptr<RoutineState>>& kept = kept_;
    kept.clear();
    for (auto& st : list) {
        if (st->Finished()) continue;
        bool ready = false;
        if (st->waitFrame < t.frameCount) {
            switch (st->wait) {
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::ScaledTime: ready = t.time - st->waitStart >= st->waitDuration; break;
                case WaitKind::RealTime:
                    ready = t.unscaledTime - st->waitStart >= st->waitDuration;
                    break;
                default: break;
            }
        }
        if (ready)
            Resume(st);
        else
            kept.push_back(st);
    }
    list.clear();
    // Waits begun during this pass come after the older ones still waiting.
    kept.insert(kept.end(), std::make_move_iterator(waiting_.begin()),
                std::make_move_iterator(waiting_.end()));
    waiting_.swap(kept);
    kept.clear();
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (endOfFrame_.empty()) return;
    std::vector<std::shared_ptr<RoutineState>>& list = endingFrame_;
    // Swapped out so that waits begun during the pass do not disturb the loop.
    list.swap(endOfFrame_);
    for (auto& st : list)
        if (!st->Finished()) Resume(st);
    list.clear();
}

void RoutineScheduler::StopAll() {
    // Moved to locals because destroying a frame runs destructors, which may touch the member
    // lists.
    auto a = std::move(waiting_);
    auto b = std::move(endOfFrame_);
    waiting_.clear();
    endOfFrame_.clear();
    for (auto& s : a) Stop(s);
    for (auto& s : b) Stop(s);
}

}  // namespace furrow
