/*
 * Loads the stored state into the toggle in Start and stores each change after that. The listener
 * goes on in Awake so that it hears the event Start raises.
 */
#include "game/ui/ToggleManager.h"

#include "engine/platform/Prefs.h"
#include "game/core/BoolPrefs.h"

namespace furrow {

void ToggleManager::Awake() {
    toggle = GetComponent<Toggle>();
    if (Toggle* t = toggle.Get())
        t->onValueChanged.AddListener(this, &ToggleManager::OnValueChanged);
}

void ToggleManager::OnDestroy() {
    if (Toggle* t = toggle.Get())
        t->onValueChanged.RemoveListener(this, &ToggleManager::OnValueChanged);
}

void ToggleManager::Start() {
    Toggle* t = toggle.Get();
    if (!t) return;
    // Set silently, then raised once by hand, so listeners get the state even if it did not
    // change.
    t->SetIsOnWithoutNotify(GetBool(key, defaultValue));
    t->onValueChanged.Invoke(t->IsOn());
}

void ToggleManager::OnValueChanged(bool value) {
    SetBool(key, value);
}

void ToggleManager::SetToDefaultValue() {
    Prefs::DeleteKey(key);
    if (Toggle* t = toggle.Get()) t->SetIsOn(defaultValue);
}

}  // namespace furrow
