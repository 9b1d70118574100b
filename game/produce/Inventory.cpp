/*
 * Keeps a count per name plus a running total, both changed by Add and Remove before listeners are
 * told. Lookups scan the list in order.
 */
#include "game/produce/Inventory.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace furrow::Tamarind::Inventory {
namespace {

// Counts saturate instead of overflowing: a wrapped count would turn a fortune into a debt.
int Saturate(int64_t v) {
    // The sum arrives in 64 bits, so it is exact before clamping: 2147483647 + 1 stays 2147483647.
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int* Inventory::Find(const std::string& itemName) {
    // The returned pointer lasts only until a new name is appended, which may move the storage.
    for (auto& [name, count] : inventoryItems_)
        if (name == itemName) return &count;
    return nullptr;
}

const int* Inventory::Find(const std::string& itemName) const {
    return const_cast<Inventory*>(this)->Find(itemName);
}

void Inventory::Add(const std::string& itemName, int amount, furrow::Transform* originTransform) {
    int* count = Find(itemName);
    if (!count) {
        // Starts at 0, so a first Add of 5 reports a change from 0 to 5.
        inventoryItems_.emplace_back(itemName, 0);
        count = &inventoryItems_.back().second;
    }
    const int old = *count;
    const int now = Saturate(int64_t{old} + amount);
    *count = now;
    itemsCount_ = Saturate(int64_t{itemsCount_} + amount);
    // Listeners may add names (and so move the storage): nothing above is used after this.
    ItemValueChangedEvent.Invoke(itemName, old, now, originTransform);
}

void Inventory::Remove(const std::string& itemName, int amount,
                       furrow::Transform* originTransform) {
    int* count = Find(itemName);
    // All or nothing: removing 5 from a count of 3 leaves 3.
    if (!count || *count < amount) return;
    const int old = *count;
    const int now = Saturate(int64_t{old} - amount);
    *count = now;
    itemsCount_ = Saturate(int64_t{itemsCount_} - amount);
    ItemValueChangedEvent.Invoke(itemName, old, now, originTransform);
}

bool Inventory::HasItem(const std::string& itemName, int& amount) const {
    amount = 0;
    const int* count = Find(itemName);
    if (!count || *count == 0) return false;
    amount = *count;
    return true;
}

int Inventory::GetItemAmount(const std::string& itemName) const {
    int amount = 0;
    // The result can be ignored because HasItem sets amount to 0 before looking.
    HasItem(itemName, amount);
    return amount;
}

}  // namespace furrow::Tamarind::Inventory
