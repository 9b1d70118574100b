#pragma once
#include <string>

namespace furrow::Tamarind::Inventory {

// Anything counted by an inventory; the name is the key of its count, stored as is.
class IInventoryItem {
public:
    virtual ~IInventoryItem() = default;
    virtual const std::string& ItemName() const = 0;
};

}  // namespace furrow::Tamarind::Inventory
