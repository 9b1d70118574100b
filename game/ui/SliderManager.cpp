/*
 * Loads the stored value into the slider in Start, then writes each change to the store and the
 * label. Awake must add the listener first, because Start raises the change event by hand.
 */
#include "game/ui/SliderManager.h"

#include "engine/math/Numbers.h"
#include "engine/platform/Prefs.h"

namespace furrow {

void SliderManager::Awake() {
    slider = GetComponent<Slider>();
    if (Slider* s = slider.Get())
        s->onValueChanged.AddListener(this, &SliderManager::OnValueChanged);
}

void SliderManager::OnDestroy() {
    if (Slider* s = slider.Get())
        s->onValueChanged.RemoveListener(this, &SliderManager::OnValueChanged);
}

void SliderManager::Start() {
    Slider* s = slider.Get();
    if (!s) return;
    // Set silently and then raised by hand, so the label is filled even when the stored value
    // equals the slider's own.
    s->SetValueWithoutNotify(Prefs::GetFloat(key, defaultValue));
    s->onValueChanged.Invoke(s->Value());
}

void SliderManager::OnValueChanged(float value) {
    Prefs::SetFloat(key, value);
    // Tenths, halves to the even neighbour: 0.25 shows 0.2 and 0.75 shows 0.8.
    const int tenths = RoundToInt(displayMultiplier * value * 10.0f);
    // With a multiplier of 100, a value of 0.256 becomes 256 tenths and shows 25.6.
    if (Text* t = text.Get()) t->SetText(FormatFloat(static_cast<float>(tenths) / 10.0f));
}

void SliderManager::SetToDefaultValue() {
    Prefs::DeleteKey(key);
    if (Slider* s = slider.Get()) s->SetValue(defaultValue);
}

}  // namespace furrow
