#pragma once
// The inventory counter row: a counter per listed item kind that is held or always shown, in
// the list's order, laid out left to right from the row's top left corner and wrapping onto
// a new line below when the next counter would pass the row's right edge. Each increase sends
// the item's icon flying from where it was gained to its counter.
//
// Unlisted items are ignored (reported once per name); an increase without an origin only
// updates the number. On re-enable the row catches up with changes it missed while disabled.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/math/Math.h"
#include "game/hud/InventoryUIDisplayer_Base.h"
#include "game/hud/InventoryUIItemDisplayer.h"
#include "game/produce/InventoryItemProvider.h"
#include "game/produce/ScriptableInventory.h"
#include "game/produce/ScriptableInventoryItem.h"
#include "game/splash/SplashData2D.h"

namespace furrow {

class InventoryUIDisplayer : public InventoryUIDisplayer_Base {
public:
    void Start() override;
    void OnEnable() override;

    // Editor values. (itemsToDiplay keeps the content's established spelling.)
    std::vector<Ref<ScriptableInventoryItem>> itemsToDiplay;
    Ref<InventoryUIItemDisplayer> uiDisplayerPrefab;
    Ref<InventoryItemProvider> inventoryItemProvider;
    Ref<Tamarind::Inventory::ScriptableInventory> scriptableInventory;
    Ref<SplashData2D> splashData;
    // Canvas units between counters (x) and between lines (y).
    Vector2 spacing{12.0f, 8.0f};

protected:
    Tamarind::Inventory::Inventory* m_inventory() const override;
    void CreateAllUIItems() override;
    void CreateUIItems(const std::string& itemName) override;
    void AddItemUI(InventoryUIItem* itemUI) override;
    void RemoveItemUI(InventoryUIItem* itemUI) override;
    void OnUpdateValue(const std::string& itemName, int oldValue, int newValue,
                       Transform* originTransform) override;

private:
    ScriptableInventoryItem* Listed(const std::string& itemName) const;
    void CreateCounter(ScriptableInventoryItem* item);
    void SendFlyingIcon(InventoryUIItem* counter, Transform* originTransform);
    void CatchUp();
    void Layout();

    std::unordered_set<std::string> reportedUnlisted_;
};

}  // namespace furrow
