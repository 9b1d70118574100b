#pragma once
// A machine that holds one current state and forwards the frame step to it. Creation only
// points at the initial state; the initial state is entered before the machine's first frame.
// ChangeState always exits and re-enters, even for the current state, and always raises
// StateChangedEvent. A current state that was destroyed is not exited.
//
// Concrete machines register their own type, adding `.Field("initialState",
// &Machine::initialState)`.
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"
#include "game/core/TamarindState.h"

namespace furrow::Tamarind::FSM {

template <class T>
class StateMachine : public Component {
public:
    Ref<T> initialState;
    Delegate<> StateChangedEvent;

    T* CurrentState() const { return _currentState.Get(); }

    virtual void ChangeState(T* newState) {
        static_assert(std::is_base_of_v<State, T>);
        if (_currentState) _currentState->_OnExit();
        _currentState = newState;
        _currentState->_OnEnter();
        StateChangedEvent.Invoke();
    }

    // Points at the state without entering it and without raising the event.
    void SetInitialState(T* state) {
        initialState = state;
        _currentState = state;
    }

    void Awake() override { _currentState = initialState; }
    // Enters the initial state field as it stands now, whatever the current state is.
    void Start() override { initialState->_OnEnter(); }
    void Update() override { _currentState->_OnUpdate(); }

protected:
    Ref<T> _currentState;
};

}  // namespace furrow::Tamarind::FSM
