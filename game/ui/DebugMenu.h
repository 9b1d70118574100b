#pragma once
// A developer menu faded in and out as a whole; the choice outlives scene loads.
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace furrow {

class DebugMenu : public Component {
public:
    static inline bool visible = false;

    void Awake() override;
    void Start() override;

    void ToggleVisibility();
    // Closes the menu for good (until toggled again), also across the next scene load.
    void Hide();
    // Hidden, it neither shows nor catches the pointer.
    void SetVisibility(bool isVisible);

    Ref<CanvasGroup> canvasGroup;
};

}  // namespace furrow
