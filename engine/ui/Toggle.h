#pragma once
// An on/off widget; a click flips it. Setting the state reports the change only when the
// state actually changes; listeners can also be raised directly (onValueChanged.Invoke).
#include "engine/content/ConfigurableEvent.h"
#include "engine/ui/Selectable.h"

namespace furrow {

class Graphic;

class Toggle : public Selectable {
public:
    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn = value; }

    bool isOn = true;
    Ref<Graphic> graphic;  // the mark, drawn only while on
    ConfigurableEvent<bool> onValueChanged;

protected:
    void OnClick() override { SetIsOn(!isOn); }
};

}  // namespace furrow
