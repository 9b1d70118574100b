#include "game/tutorial/HandTutorial.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace furrow {

HandTutorial* HandTutorial::Create(HandTutorial* prefab, Transform* parent) {
    if (!prefab) return nullptr;
    HandTutorial* hand = prefab->Get<HandTutorial>(parent);
    if (hand) hand->Centre();
    return hand;
}

void HandTutorial::SetParent(Transform* parent) {
    transform()->SetParent(parent, false);
    Centre();
}

void HandTutorial::Centre() {
    // A UI element is placed by its rectangle, which the UI system turns into its position.
    if (auto* rect = gameObject()->GetComponent<RectTransform>())
        rect->anchoredPosition = Vector2(0.0f);
    else
        transform()->SetLocalPosition(Vector3(0.0f));
}

}  // namespace furrow
