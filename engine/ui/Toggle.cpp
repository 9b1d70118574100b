/*
 * Stores a changed state before telling listeners, so IsOn already agrees.
 */
#include "engine/ui/Toggle.h"

namespace furrow {

void Toggle::SetIsOn(bool value) {
    if (isOn == value) return;
    isOn = value;
    onValueChanged.Invoke(value);
}

}  // namespace furrow
