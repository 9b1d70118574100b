#pragma once
// Builds and takes down a train of carts: each new cart hangs on the last one (the first on
// firstConnectedBody), a removed cart hides and goes back to its pool.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/vehicle/ICartWheels.h"

namespace furrow {

class Cart;
class Rigidbody;
class Transform;

class CartManager : public Component, public ICartWheels {
public:
    // Editor values.
    Ref<Cart> cartPrefab;
    Ref<Transform> cartParent;
    Ref<Rigidbody> firstConnectedBody;

    // Index 0 is the cart next to the vehicle.
    const std::vector<Ref<Cart>>& Carts() const { return carts_; }
    Vector3 ConnectPoint() const { return connectPoint; }

    virtual void AddCart();
    virtual void RemoveCart();
    void RollCartsTires(float speed, const Vector3& forward, const Vector3& directio,
                        const Vector3& up) override;

protected:
    Vector3 connectPoint{0.0f};

private:
    std::vector<Ref<Cart>> carts_;
};

}  // namespace furrow
