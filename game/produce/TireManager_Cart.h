#pragma once
// A cart's wheel: a tire manager that knows its cart.
#include "game/vehicle/TireManager.h"

namespace furrow {

class Cart;

class TireManager_Cart : public TireManager {
public:
    Cart* GetCart() const { return cart.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnCartCreated() {}

    Ref<Cart> cart;
};

}  // namespace furrow
