#pragma once
// Wired events for the creation step and the step before the first frame.
#include "engine/content/ConfigurableEvent.h"
#include "engine/scene/Component.h"

namespace furrow {

class AwakeListener : public Component {
public:
    void Awake() override { awake.Invoke(); }

    ConfigurableEvent<> awake;
};

class StartListener : public Component {
public:
    void Start() override { start.Invoke(); }

    ConfigurableEvent<> start;
};

}  // namespace furrow
