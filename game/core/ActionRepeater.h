#pragma once
// Raises an editor-wired event again and again, at intervals drawn at random from
// durationRange; the first interval is longer by offset.
#include "engine/content/ConfigurableEvent.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace furrow {

void RegisterCoreKitTypes();

class ActionRepeater : public Component {
public:
    // Editor values.
    Vector2 durationRange{0.0f, 0.0f};  // x: shortest interval, y: longest (seconds)
    bool useUncaledTime = false;
    float offset = 0.0f;
    ConfigurableEvent<> action;

    float Duration() const { return duration; }
    float Timer() const { return timer; }

    void Start() override;
    void Update() override;

private:
    friend void RegisterCoreKitTypes();
    // For animation events and editor wiring.
    void RunAction() { action.Invoke(); }
    void DrawDuration();

    float duration = 0.0f;
    float timer = 0.0f;
};

}  // namespace furrow
