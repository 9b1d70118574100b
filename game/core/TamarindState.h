#pragma once
// A state of a Tamarind machine: a component of its own, entered, stepped and left by the
// machine that references it. OnInit runs once in the state's life, right before its first
// entry, however often it is entered afterwards.
#include "engine/scene/Component.h"

namespace furrow::Tamarind::FSM {

class State : public Component {
public:
    ~State() override = 0;

    // Entry points for the machine; states override the protected hooks instead.
    void _OnEnter();
    void _OnUpdate() { OnUpdate(); }
    void _OnExit() { OnExit(); }

    bool IsInited() const { return m_inited; }

protected:
    virtual void OnInit() {}
    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnExit() {}

    bool m_inited = false;
};

}  // namespace furrow::Tamarind::FSM
