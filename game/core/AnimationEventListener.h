#pragma once
// Adapters that animation events call by name, turning them into wired events.
#include <vector>

#include "engine/content/ConfigurableEvent.h"
#include "engine/scene/Component.h"

namespace furrow {

class AnimationEventListener : public Component {
public:
    void OnAnimationEventInvoked() { Listener.Invoke(); }

    ConfigurableEvent<> Listener;
};

// OnAnimationEventInvoked(state) raises Listeners[state]; an index outside the list raises
// nothing.
class AnimationEventListListener : public Component {
public:
    void OnAnimationEventInvoked(int state) {
        if (state >= 0 && state < static_cast<int>(Listeners.size())) Listeners[static_cast<size_t>(state)].Invoke();
    }

    std::vector<ConfigurableEvent<>> Listeners;
};

// Raised at the animation system's inverse-kinematics pass, which calls OnAnimatorIK.
class OnAnimatorIKListener : public Component {
public:
    void OnAnimatorIK(int /*layerIndex*/) { OnIK.Invoke(); }

    ConfigurableEvent<> OnIK;
};

}  // namespace furrow
