/*
 * Builds and maintains the counter row. Start creates counters for what is already held, then the
 * base class subscribes and routes each inventory change through OnUpdateValue, which updates,
 * creates or removes a counter and may launch a flying icon. Counters come from a pool and are
 * found by item name in the base's map, which has to agree with what is on screen. Adding or
 * removing a counter lays out the whole row again.
 */
#include "game/hud/InventoryUIDisplayer.h"

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/splash/SplashHandler.h"
#include "game/splash/SplashPosition2D_Transform.h"

namespace furrow {

using Tamarind::Inventory::Inventory;

// Null when no inventory asset is assigned or the asset has none connected; callers have to allow
// for both.
Inventory* InventoryUIDisplayer::m_inventory() const {
    return scriptableInventory ? scriptableInventory->ConnectedInventory() : nullptr;
}

void InventoryUIDisplayer::Start() {
    // Counters are made before the base subscribes, so the first change heard finds them in place.
    CreateAllUIItems();
    InventoryUIDisplayer_Base::Start();
}

void InventoryUIDisplayer::OnEnable() {
    InventoryUIDisplayer_Base::OnEnable();
    // The first enable precedes Start, which builds the row itself; only later enables have missed
    // changes to fetch.
    if (Started()) CatchUp();
}

ScriptableInventoryItem* InventoryUIDisplayer::Listed(const std::string& itemName) const {
    for (const Ref<ScriptableInventoryItem>& item : itemsToDiplay)
        if (item && item->ItemName() == itemName) return item.Get();
    return nullptr;
}

void InventoryUIDisplayer::CreateAllUIItems() {
    Inventory* inventory = m_inventory();
    for (const Ref<ScriptableInventoryItem>& item : itemsToDiplay) {
        if (!item) continue;
        const int amount = inventory ? inventory->GetItemAmount(item->ItemName()) : 0;
        if (amount != 0 || item->AlwaysDisplayUI()) CreateCounter(item.Get());
    }
}

void InventoryUIDisplayer::CreateUIItems(const std::string& itemName) {
    if (ScriptableInventoryItem* item = Listed(itemName)) {
        CreateCounter(item);
        return;
    }
    // The insert succeeds only for a name not seen before, which limits the warning to one per
    // name.
    if (reportedUnlisted_.insert(itemName).second)
        log::EngineWarning("InventoryUIDisplayer on " + gameObject()->Name() + ": item '" +
                           itemName + "' is not in itemsToDiplay; its changes are not shown");
}

void InventoryUIDisplayer::CreateCounter(ScriptableInventoryItem* item) {
    // One counter per name: a second would take an instance from the pool that the map never
    // records.
    if (CounterOf(item->ItemName())) return;
    if (auto* counter =
            InventoryUIItemDisplayer::Create(uiDisplayerPrefab.Get(), item, transform()))
        AddItemUI(counter);
}

void InventoryUIDisplayer::AddItemUI(InventoryUIItem* itemUI) {
    InventoryUIDisplayer_Base::AddItemUI(itemUI);
    Layout();
}

void InventoryUIDisplayer::RemoveItemUI(InventoryUIItem* itemUI) {
    if (!itemUI) return;
    const Tamarind::Inventory::IInventoryItem* item = itemUI->InventoryItem();
    const ScriptableInventoryItem* listed = item ? Listed(item->ItemName()) : nullptr;
    // An always-shown item keeps its map entry at zero, so its next increase reuses the counter
    // still on screen. Other entries are erased before the counter is hidden, since hiding returns
    // it to the pool, where it may be reused for another item.
    if (item && !(listed && listed->AlwaysDisplayUI())) {
        auto it = itemUIs.find(item->ItemName());
        if (it != itemUIs.end() && it->second == itemUI) itemUIs.erase(it);
    }
    itemUI->SetVisibility(false);
    Layout();
}

void InventoryUIDisplayer::OnUpdateValue(const std::string& itemName, int oldValue, int newValue,
                                         Transform* originTransform) {
    // The base call may create the counter, so the lookup has to follow it. A change from 0 to 3
    // creates one showing the current amount and then sends an icon; 3 to 1 only changes the
    // number; 1 to 0 removes it.
    InventoryUIDisplayer_Base::OnUpdateValue(itemName, oldValue, newValue, originTransform);
    InventoryUIItem* counter = CounterOf(itemName);
    if (!counter) return;  // unlisted, or no template to make counters from
    if (newValue <= 0)
        RemoveItemUI(counter);
    else if (oldValue < newValue)
        SendFlyingIcon(counter, originTransform);
}

void InventoryUIDisplayer::SendFlyingIcon(InventoryUIItem* counter, Transform* originTransform) {
    SplashHandler* handler = SplashHandler::Instance();
    SplashData2D* data = splashData.Get();
    // Without a start point there is nowhere to fly from; the number has changed already.
    if (!originTransform || !handler || !data) return;
    const std::string& name = counter->InventoryItem()->ItemName();
    if (inventoryItemProvider)
        if (const ScriptableInventoryItem* item = inventoryItemProvider->GetItem(name))
            data->SetSplashSprite(item->Icon());
    // The sprite was written to the shared splash data just before this request; with no provider
    // or no matching item, the data keeps the sprite it had.
    SplashObject2D* icon = handler->Get2DSplshObject(data);
    if (!icon) return;
    // From the block pool and heard through a member registration (which skips a counter
    // destroyed meanwhile): icons fly on every pickup, so this allocates nothing.
    auto flight = Tamarind::Splash::MakeLerper<SplashPosition2D_Transform>(
        originTransform, counter->SplashTarget(), icon->MyRectransform(), data->GetDuration(),
        data);
    // Attached before the splash starts, so its end cannot come before the listener is there.
    flight->SplashEndEvent().Add(counter, &InventoryUIItem::OnUISplashRecieved);
    // A splash that could not start would leave the icon standing on screen.
    if (handler->StartSplash(flight, icon) < 0) icon->gameObject()->SetActive(false);
}

void InventoryUIDisplayer::CatchUp() {
    Inventory* inventory = m_inventory();
    if (!inventory) return;
    for (const Ref<ScriptableInventoryItem>& item : itemsToDiplay) {
        if (!item) continue;
        const int amount = inventory->GetItemAmount(item->ItemName());
        if (InventoryUIItem* counter = CounterOf(item->ItemName())) {
            // The amount is passed as both old and new, and the counter is called directly, so
            // catching up sends no flying icons.
            counter->OnValueUpdated(amount, amount, nullptr);
            if (amount <= 0) RemoveItemUI(counter);
        } else if (amount != 0 || item->AlwaysDisplayUI()) {
            CreateCounter(item.Get());
        }
    }
}

// With a row 300 wide, counters of 100 by 40 and spacing (12, 8), the first two start at x = 0 and
// 112. The third would end at 324, so it wraps to x = 0, y = 48. Counters follow the order of
// itemsToDiplay, not the order of creation, and inactive ones take no space.
void InventoryUIDisplayer::Layout() {
    const auto* row = gameObject()->GetComponent<RectTransform>();
    const float rowWidth = row ? row->RectSize().x : 0.0f;
    float x = 0.0f, y = 0.0f, lineHeight = 0.0f;
    for (const Ref<ScriptableInventoryItem>& item : itemsToDiplay) {
        InventoryUIItem* counter = item ? CounterOf(item->ItemName()) : nullptr;
        if (!counter || !counter->gameObject()->ActiveSelf()) continue;
        auto* rect = counter->gameObject()->GetComponent<RectTransform>();
        if (!rect) continue;
        rect->anchorMin = rect->anchorMax = Vector2(0.0f, 1.0f);
        const Vector2 size = rect->sizeDelta;
        // The x > 0 test leaves a counter wider than the row on its own line instead of wrapping
        // it again. A row without a known width never wraps.
        if (x > 0.0f && rowWidth > 0.0f && x + size.x > rowWidth) {
            x = 0.0f;
            y += lineHeight + spacing.y;
            lineHeight = 0.0f;
        }
        // Converts the top left corner to the pivot position, with y pointing up: a centred pivot
        // on a 100 by 40 counter at (0, 48) gives (50, -68).
        rect->anchoredPosition =
            Vector2(x + rect->pivot.x * size.x, -(y + (1.0f - rect->pivot.y) * size.y));
        x += size.x + spacing.x;
        lineHeight = std::max(lineHeight, size.y);
    }
}

}  // namespace furrow
