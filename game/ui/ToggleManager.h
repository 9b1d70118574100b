#pragma once
// Keeps a toggle's state in the store under a key, by the boolean rule.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Toggle.h"

namespace furrow {

class ToggleManager : public Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Forgets the stored state and puts the toggle back at the default.
    void SetToDefaultValue();

    std::string key;
    bool defaultValue = false;
    Ref<Toggle> toggle;

private:
    void OnValueChanged(bool value);
};

}  // namespace furrow
