#pragma once
// Resumes waiting routines at their phase. Routines resuming in one phase run in the order in
// which they began waiting. A wait begun in frame N never resumes in frame N (end-of-frame
// waits excepted: they resume at the end of the frame in which they began, unless they began
// during that very end-of-frame pass).
#include <memory>
#include <vector>

#include "engine/time/Routine.h"

namespace furrow {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    static RoutineScheduler& Current();

    // Runs the first step at once. Returns the state (finished already if it ended at once).
    std::shared_ptr<RoutineState> Start(Component* owner, Routine routine,
                                        RoutineState* parent = nullptr);
    void Stop(const std::shared_ptr<RoutineState>& state);

    // Phase 5: next-frame waits from earlier frames and elapsed time waits.
    void ResumeFrameWaits();
    // Phase 10.
    void ResumeEndOfFrame();

    void Wait(RoutineState* state, WaitKind kind, float seconds = 0);
    void WaitFor(RoutineState* state, std::shared_ptr<RoutineState> child);
    size_t WaitingCount() const { return waiting_.size() + endOfFrame_.size(); }
    // Ends every routine (shutdown).
    void StopAll();

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(RoutineState* state);

    std::vector<std::shared_ptr<RoutineState>> waiting_;     // next-frame and time waits, FIFO
    std::vector<std::shared_ptr<RoutineState>> endOfFrame_;
    // Scratch for the passes over the lists above.
    std::vector<std::shared_ptr<RoutineState>> resuming_, kept_, endingFrame_;
};

}  // namespace furrow
