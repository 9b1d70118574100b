#pragma once
// A counter showing an item kind's icon and count; plays its default clip when a flying icon
// lands on it.
#include "engine/animation/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/InventoryUIItem.h"
#include "game/produce/ScriptableInventoryItem.h"

namespace furrow {

class InventoryUIItemDisplayer : public InventoryUIItem {
public:
    // An activated instance from the template's pool under parent (local values kept), at its
    // resting scale, showing nothing until OnInit.
    static InventoryUIItemDisplayer* Create(InventoryUIItemDisplayer* displayerTemplate,
                                            ScriptableInventoryItem* inventoryItem,
                                            Transform* parent);

    const Tamarind::Inventory::IInventoryItem* InventoryItem() const override {
        return inventoryItem.Get();
    }
    void OnValueUpdated(int oldValue, int newValue, Transform* originTransform) override;
    void OnInit(int itemValue) override;
    // Always-shown items stay active whatever is asked.
    void SetVisibility(bool isVisible) override;
    void OnUISplashRecieved() override;
    // The icon, so the flying one settles onto it instead of over the number.
    Transform* SplashTarget() override;

    void ObjectInitiated() override;

    // Editor values.
    Ref<Text> valueText;
    Ref<Image> myIcon;
    Ref<Animation> myAnimation;

    Ref<ScriptableInventoryItem> inventoryItem;

private:
    void SetValueText(int value);

    Vector3 restScale_{1.0f};
};

}  // namespace furrow
