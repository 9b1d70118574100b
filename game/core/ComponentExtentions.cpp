#include "game/core/ComponentExtentions.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace furrow {
namespace {

struct PendingCall {
    uint64_t owner;  // the component's instance id
    uint64_t id;
    Coroutine routine;
};

// Only calls still waiting are kept: one leaves when it runs or its routine is torn down. A
// flat list that keeps its capacity, so a call made every so often allocates nothing; it
// holds the calls in flight, a few dozen at most, so a scan is cheap.
std::vector<PendingCall>& Pending() {
    static std::vector<PendingCall> calls;
    return calls;
}

uint64_t nextCallId = 0;

void Forget(uint64_t owner, uint64_t call) {
    std::erase_if(Pending(),
                  [owner, call](const PendingCall& p) { return p.owner == owner && p.id == call; });
}

// Lives in the routine's frame, so it also runs when the routine is stopped with its owner.
struct ForgetOnExit {
    uint64_t owner;
    uint64_t call;
    ~ForgetOnExit() { Forget(owner, call); }
};

Routine CallLater(uint64_t owner, uint64_t call, bool nextFrame, float delay,
                  ComponentExtentions::Action action) {
    ForgetOnExit forget{owner, call};
    if (nextFrame)
        co_await NextFrame();
    else
        co_await WaitForSeconds(delay);
    Forget(owner, call);
    action();
}

void Start(Component* component, bool nextFrame, float delay, ComponentExtentions::Action action) {
    const uint64_t owner = component->InstanceId();
    const uint64_t call = ++nextCallId;
    Coroutine routine =
        component->StartCoroutine(CallLater(owner, call, nextFrame, delay, std::move(action)));
    if (routine.IsRunning()) Pending().push_back({owner, call, std::move(routine)});
}

}  // namespace

void ComponentExtentions::Invoke(Component* component, ComponentExtentions::Action action, float delay) {
    Start(component, false, delay, std::move(action));
}

void ComponentExtentions::Invoke(Component* component, ComponentExtentions::Action action) {
    Start(component, true, 0.0f, std::move(action));
}

void ComponentExtentions::CancelAllInvoke(Component* component) {
    const uint64_t owner = component->InstanceId();
    // Stopping a routine forgets its call (and may start others): take the owner's calls out
    // first, stop them after.
    std::vector<PendingCall>& calls = Pending();
    std::vector<Coroutine> stopping;
    for (auto it = calls.begin(); it != calls.end();) {
        if (it->owner != owner) {
            ++it;
            continue;
        }
        stopping.push_back(std::move(it->routine));
        it = calls.erase(it);
    }
    for (const Coroutine& routine : stopping) component->StopCoroutine(routine);
}

size_t ComponentExtentions::PendingCount(const Component* component) {
    const uint64_t owner = component->InstanceId();
    size_t n = 0;
    for (const PendingCall& p : Pending()) n += p.owner == owner ? 1 : 0;
    return n;
}

size_t ComponentExtentions::PendingCount() {
    return Pending().size();
}

}  // namespace furrow
