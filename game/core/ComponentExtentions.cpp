#include "game/core/ComponentExtentions.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace furrow {
namespace {

struct PendingCall {
    uint64_t id;
    Coroutine routine;
};

// Pending calls per component (by instance id). Only calls still waiting are kept: an entry
// leaves when its call runs or its routine is torn down, so the map stays as small as the
// number of calls in flight.
std::unordered_map<uint64_t, std::vector<PendingCall>>& InvokeDic() {
    static std::unordered_map<uint64_t, std::vector<PendingCall>> dic;
    return dic;
}

uint64_t nextCallId = 0;

void Forget(uint64_t owner, uint64_t call) {
    auto& dic = InvokeDic();
    auto it = dic.find(owner);
    if (it == dic.end()) return;
    std::erase_if(it->second, [call](const PendingCall& p) { return p.id == call; });
    if (it->second.empty()) dic.erase(it);
}

// Lives in the routine's frame, so it also runs when the routine is stopped with its owner.
struct ForgetOnExit {
    uint64_t owner;
    uint64_t call;
    ~ForgetOnExit() { Forget(owner, call); }
};

Routine CallLater(uint64_t owner, uint64_t call, bool nextFrame, float delay,
                  std::function<void()> action) {
    ForgetOnExit forget{owner, call};
    if (nextFrame)
        co_await NextFrame();
    else
        co_await WaitForSeconds(delay);
    Forget(owner, call);
    action();
}

void Start(Component* component, bool nextFrame, float delay, std::function<void()> action) {
    const uint64_t owner = component->InstanceId();
    const uint64_t call = ++nextCallId;
    Coroutine routine =
        component->StartCoroutine(CallLater(owner, call, nextFrame, delay, std::move(action)));
    if (routine.IsRunning()) InvokeDic()[owner].push_back({call, std::move(routine)});
}

}  // namespace

void ComponentExtentions::Invoke(Component* component, std::function<void()> action, float delay) {
    Start(component, false, delay, std::move(action));
}

void ComponentExtentions::Invoke(Component* component, std::function<void()> action) {
    Start(component, true, 0.0f, std::move(action));
}

void ComponentExtentions::CancelAllInvoke(Component* component) {
    auto& dic = InvokeDic();
    auto it = dic.find(component->InstanceId());
    if (it == dic.end()) return;
    std::vector<PendingCall> calls = std::move(it->second);
    dic.erase(it);
    for (const PendingCall& p : calls) component->StopCoroutine(p.routine);
}

size_t ComponentExtentions::PendingCount(const Component* component) {
    auto it = InvokeDic().find(component->InstanceId());
    return it == InvokeDic().end() ? 0 : it->second.size();
}

size_t ComponentExtentions::PendingCount() {
    size_t n = 0;
    for (const auto& [owner, calls] : InvokeDic()) n += calls.size();
    return n;
}

}  // namespace furrow
