#pragma once
// Counts by item name, in the order names were first added; a name once added stays, even at
// count 0. Every effective change is reported through ItemValueChangedEvent.
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"

namespace furrow {
class Transform;
}

namespace furrow::Tamarind::Inventory {

class Inventory : public Component {
public:
    using ItemCounts = std::vector<std::pair<std::string, int>>;

    // (itemName, oldValue, newValue, originTransform); origin may be none.
    Delegate<const std::string&, int, int, furrow::Transform*> ItemValueChangedEvent;

    const ItemCounts& InventoryItems() const { return inventoryItems_; }
    // Sum of every amount added minus every amount removed, over all names.
    int ItemsCount() const { return itemsCount_; }

    // The amount is not checked: zero and negative amounts count and notify too.
    void Add(const std::string& itemName, int amount, furrow::Transform* originTransform);
    void Add(const std::string& itemName, int amount) { Add(itemName, amount, nullptr); }
    void Add(const std::string& itemName, furrow::Transform* originTransform) {
        Add(itemName, 1, originTransform);
    }

    // Refused silently (no change, no notice) for an unknown name or more than is held.
    void Remove(const std::string& itemName, int amount, furrow::Transform* originTransform);
    void Remove(const std::string& itemName, int amount) { Remove(itemName, amount, nullptr); }
    void Remove(const std::string& itemName, furrow::Transform* originTransform) {
        Remove(itemName, 1, originTransform);
    }

    // False with amount 0 for an unknown name or a count of 0; a negative count reads true.
    bool HasItem(const std::string& itemName, int& amount) const;
    int GetItemAmount(const std::string& itemName) const;

private:
    int* Find(const std::string& itemName);
    const int* Find(const std::string& itemName) const;

    ItemCounts inventoryItems_;
    int itemsCount_ = 0;
};

}  // namespace furrow::Tamarind::Inventory
