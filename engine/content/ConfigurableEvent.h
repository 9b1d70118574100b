#pragma once
// An event wired in content (a list of persistent calls: target, method name, optional constant
// argument) plus listeners added from code. Invoke runs the wired calls first, then the code
// listeners. The number of wired calls can be asked on its own.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/MethodArg.h"
#include "engine/scene/Delegate.h"

namespace furrow {

struct MethodInfo;

struct PersistentCall {
    Ref<Object> target;
    std::string method;
    const MethodInfo* resolved = nullptr;
    MethodArg argument;         // constant argument; empty: pass the event's own (if any)
    bool useEventArg = false;   // pass the event's argument instead of the constant
};

// Invokes a resolved persistent call; defined with the registry.
void InvokePersistentCall(const PersistentCall& call, const MethodArg& eventArg);

template <class... Args>
class ConfigurableEvent {
public:
    void AddListener(DelegateKey key, std::function<void(Args...)> f) {
        runtime_.Add(key, std::move(f));
    }
    template <class T, class M>
    void AddListener(T* target, M member) {
        runtime_.Add(target, member);
    }
    template <class T, class M>
    void RemoveListener(T* target, M member) {
        runtime_.Remove(target, member);
    }
    void RemoveListener(const DelegateKey& key) { runtime_.Remove(key); }
    void RemoveAllListeners() { runtime_.Clear(); }

    void Invoke(Args... args) const {
        if (!persistent_.empty()) {
            MethodArg eventArg;
            if constexpr (sizeof...(Args) == 1) eventArg = (ToMethodArg(args), ...);
            // Walked in place: the wired list changes only while content loads or clones, never
            // from a call, and a copy of it allocated on every raise.
            for (size_t i = 0; i < persistent_.size(); ++i)
                InvokePersistentCall(persistent_[i], eventArg);
        }
        runtime_.Invoke(args...);
    }

    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    std::vector<PersistentCall>& PersistentCalls() { return persistent_; }
    const std::vector<PersistentCall>& PersistentCalls() const { return persistent_; }

private:
    std::vector<PersistentCall> persistent_;
    Delegate<Args...> runtime_;
};

}  // namespace furrow
