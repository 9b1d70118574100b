#pragma once
// Content shown and hidden by two scriptable events.
#include "engine/content/ConfigurableEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/core/ScriptableEvent.h"

namespace furrow {

class UIScreen : public Component {
public:
    // Both events must be set: a missing one is an error ("ScriptableEvent is null!").
    void Awake() override;
    void OnDestroy() override;

    virtual void Show();
    virtual void Hide();

    ConfigurableEvent<> eventThing;
    Ref<ScriptableEvent> showEvent;
    Ref<ScriptableEvent> hideEvent;
    Ref<GameObject> content;

private:
    ScriptableEvent::Listener ShowListener();
    ScriptableEvent::Listener HideListener();
};

}  // namespace furrow
