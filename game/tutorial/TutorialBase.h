#pragma once
// One tutorial step on a scene object of the level. The manager plays it when it is the first
// step not yet done: the wrapper aims it at its first target, runs the step's own process to
// its end, hides the pointer and stores the step as done.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "game/tutorial/TutorialHelper.h"

namespace furrow {

class TutorialDrawer;

class TutorialBase : public Component {
public:
    // Editor values.
    Ref<furrow::TutorialHelper> myHelper;
    Ref<Transform> originTr;                 // the arrow's start, normally the vehicle
    std::vector<Ref<Transform>> targestTr;  // the targets in order; may be empty
    Ref<Transform> currentTarget;

    furrow::TutorialHelper* TutorialHelper() const { return myHelper.Get(); }

    // Starts the wrapper on this step's object; onDone runs once the step is stored as done.
    Coroutine Play(std::function<void()> onDone);
    // Ends when the step is complete.
    virtual Routine TutorialProcess() = 0;

protected:
    // The vehicle is within reach of the current target and another follows: aims at that one.
    bool CheckForTarget();
    // The pointer at currentTarget: drawing on, this step's settings, origin and target.
    void ShowPointer();
    static TutorialDrawer* Drawer();
    // The next frame's end: every step re-reads its condition after it.
    static EndOfFrame NextCheck() { return {}; }

private:
    Routine Wrapper(std::function<void()> onDone);
};

}  // namespace furrow
