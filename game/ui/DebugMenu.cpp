/*
 * ToggleVisibility and Hide set the static flag, then SetVisibility applies it to the canvas group
 * found in Awake.
 */
#include "game/ui/DebugMenu.h"

namespace furrow {

void DebugMenu::Awake() {
    canvasGroup = GetComponent<CanvasGroup>();
}

void DebugMenu::Start() {
    SetVisibility(visible);
}

void DebugMenu::ToggleVisibility() {
    visible = !visible;
    SetVisibility(visible);
}

void DebugMenu::Hide() {
    visible = false;
    SetVisibility(false);
}

// Leaves the visible flag alone, so a direct call lasts only until the flag is next applied.
void DebugMenu::SetVisibility(bool isVisible) {
    CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->SetBlocksRaycasts(isVisible);
    group->SetAlpha(isVisible ? 1.0f : 0.0f);
}

}  // namespace furrow
