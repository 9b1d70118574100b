#pragma once
// Raises an editor-wired event some seconds of game time after each Run; runs overlap.
#include "engine/content/ConfigurableEvent.h"
#include "engine/scene/Component.h"

namespace furrow {

class DelayedActionRunner : public Component {
public:
    ConfigurableEvent<> action;
    float delay = 0.0f;

    void Run();
};

}  // namespace furrow
