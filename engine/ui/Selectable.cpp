/*
 * Decides whether a widget responds to the pointer and which tint it shows; the disabled tint wins
 * over the pressed one.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace furrow {

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // The climb starts at the widget's own object, so a group there counts too; one enabled group
    // switched off is enough.
    for (const GameObject* g = gameObject(); g; g = g->ParentObject()) {
        std::vector<CanvasGroup*> groups;
        g->GetComponents(groups);
        for (const CanvasGroup* group : groups)
            if (group->Enabled() && !group->interactable) return false;
    }
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

Color Selectable::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

}  // namespace furrow
