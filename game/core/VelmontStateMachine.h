#pragma once
// A machine whose state changes by assignment: setting CurrentState exits the old state (if
// it still exists) and enters the new one, also when both are the same. The initial state is
// entered at creation, before any frame.
//
// Concrete machines register their own type, adding `.Field("initialState",
// &Machine::initialState)`.
#include <type_traits>

#include "engine/scene/Component.h"
#include "game/core/VelmontState.h"

namespace furrow::Velmont::FSM {

template <class T>
class StateMachine : public Component {
public:
    Ref<T> initialState;

    virtual T* CurrentState() const { return _currentState.Get(); }
    virtual void SetCurrentState(T* state) {
        static_assert(std::is_base_of_v<State, T>);
        if (_currentState) _currentState->Exit();
        _currentState = state;
        _currentState->Enter();
    }

    void Awake() override { SetCurrentState(initialState.Get()); }
    // Through the getter, so a machine that overrides it decides what gets stepped.
    void Update() override { Ref<T>(CurrentState())->Execute(); }

protected:
    Ref<T> _currentState;
};

}  // namespace furrow::Velmont::FSM
