#include "game/hud/InventoryUIItemDisplayer.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace furrow {

InventoryUIItemDisplayer* InventoryUIItemDisplayer::Create(
    InventoryUIItemDisplayer* displayerTemplate, ScriptableInventoryItem* inventoryItem,
    Transform* parent) {
    if (!displayerTemplate) return nullptr;
    auto* counter = displayerTemplate->Get<InventoryUIItemDisplayer>(parent, false);
    if (!counter) return nullptr;
    // The row decides when a counter goes back to its pool: hiding the panel it sits on must
    // not hand it back behind the row's back.
    counter->SetDisableOnParentDisable(false);
    // A counter returned mid-pop would otherwise come back oversized.
    if (Animation* animation = counter->myAnimation.Get()) animation->Stop();
    counter->transform()->SetLocalScale(counter->restScale_);
    counter->inventoryItem = inventoryItem;
    return counter;
}

void InventoryUIItemDisplayer::ObjectInitiated() {
    restScale_ = transform()->LocalScale();
}

void InventoryUIItemDisplayer::SetValueText(int value) {
    if (Text* text = valueText.Get()) text->SetText(std::to_string(value));
}

void InventoryUIItemDisplayer::OnValueUpdated(int /*oldValue*/, int newValue,
                                              Transform* /*originTransform*/) {
    SetValueText(newValue);
}

void InventoryUIItemDisplayer::OnInit(int itemValue) {
    SetValueText(itemValue);
    if (Image* icon = myIcon.Get(); icon && inventoryItem) icon->SetSprite(inventoryItem->Icon());
}

void InventoryUIItemDisplayer::SetVisibility(bool isVisible) {
    const bool always = inventoryItem && inventoryItem->AlwaysDisplayUI();
    gameObject()->SetActive(always || isVisible);
}

Transform* InventoryUIItemDisplayer::SplashTarget() {
    return myIcon ? myIcon->transform() : transform();
}

void InventoryUIItemDisplayer::OnUISplashRecieved() {
    if (Animation* animation = myAnimation.Get()) animation->Play();
}

}  // namespace furrow
