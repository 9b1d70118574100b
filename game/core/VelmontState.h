#pragma once
// A state of a Velmont machine; the machine calls Enter on assignment, Execute every frame
// while current, and Exit when replaced.
#include "engine/scene/Component.h"

namespace furrow::Velmont::FSM {

class State : public Component {
public:
    virtual void Enter() {}
    virtual void Execute() {}
    virtual void Exit() {}
};

}  // namespace furrow::Velmont::FSM
