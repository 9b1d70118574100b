#pragma once
// Raises a list of editor-wired events in order, each after its own delay counted from the
// previous entry; entries with no delay fire in the same frame as the one before. Run starts
// over from the first entry.
#include <vector>

#include "engine/content/ConfigurableEvent.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace furrow {

template <class S>
class StructFields;

class DelayedActionSequence : public Component {
public:
    struct DelayedAction {
        ConfigurableEvent<> action;
        float delay = 0.0f;

        ConfigurableEvent<>& Action() { return action; }
        float Delay() const { return delay; }

        static void Describe(StructFields<DelayedAction>& fields);
    };

    std::vector<DelayedAction> actions;

    void Run();
    bool IsRunning() const { return runCoroutine.IsRunning(); }

private:
    Routine RunActions();

    Coroutine runCoroutine;
};

}  // namespace furrow
