#pragma once
// Calls an action later on behalf of a component: in the next frame, or after some seconds of
// game time. The call is a routine owned by the component, so it is dropped silently when the
// component's object goes inactive or is destroyed (and never starts on an inactive one).
#include <cstddef>

#include "engine/base/InlineFunction.h"

namespace furrow {

class Component;

class ComponentExtentions {
public:
    // The action keeps its captures in place (a few object handles fit), so a call made on
    // every visit or pickup takes no heap.
    using Action = InlineFunction<void()>;
    static void Invoke(Component* component, Action action, float delay);
    static void Invoke(Component* component, Action action);
    // Drops every call still pending on the component.
    static void CancelAllInvoke(Component* component);

    // Calls still waiting, on one component or on all; ran and dropped calls are forgotten.
    static size_t PendingCount(const Component* component);
    static size_t PendingCount();
};

}  // namespace furrow
