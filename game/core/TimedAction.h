#pragma once
// Something a TimedTrigger runs once its time is up.
#include "engine/scene/Component.h"

namespace furrow {

class TimedAction : public Component {
public:
    virtual bool CanRun() const = 0;
    virtual void Run() = 0;
};

}  // namespace furrow
