#pragma once
// A widget that reports a click: a press and a release both on it while it is interactable.
#include "engine/content/ConfigurableEvent.h"
#include "engine/ui/Selectable.h"

namespace furrow {

class Button : public Selectable {
public:
    ConfigurableEvent<> onClick;

protected:
    void OnClick() override { onClick.Invoke(); }
};

}  // namespace furrow
