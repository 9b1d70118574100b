#pragma once
// A data asset with a plain callback list; screens show and hide themselves on these.
#include <stdexcept>

#include "engine/content/Asset.h"
#include "engine/content/ConfigurableEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"

namespace furrow {

class ScriptableEvent : public Asset {
public:
    void Invoke() { Event.Invoke(); }

    struct Listener {
        DelegateKey key;
        std::function<void()> action;
    };
    // Adding to or removing from a missing event is an error.
    friend ScriptableEvent* operator+(ScriptableEvent* e, const Listener& l) {
        if (!e) throw std::runtime_error("ScriptableEvent is null!");
        e->Event.Add(l.key, l.action);
        return e;
    }
    friend ScriptableEvent* operator-(ScriptableEvent* e, const Listener& l) {
        if (!e) throw std::runtime_error("ScriptableEvent is null!");
        e->Event.Remove(l.key);
        return e;
    }

    Delegate<> Event;
};

class ScriptableEventListener : public Component {
public:
    void OnEnable() override { Event.Get() + Handler(); }
    void OnDisable() override { Event.Get() - Handler(); }

    Ref<ScriptableEvent> Event;
    ConfigurableEvent<> Listener;

private:
    ScriptableEvent::Listener Handler() {
        return {DelegateKey::Tagged(this, 0), [this] { Listener.Invoke(); }};
    }
};

}  // namespace furrow
