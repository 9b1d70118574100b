#pragma once
// Anything whose health a bar can show: a plant here, a health indicator's source elsewhere.
namespace furrow {

class IHealthProvider {
public:
    virtual ~IHealthProvider() = default;
    virtual int MaxHealth() const = 0;
    virtual int Health() const = 0;
};

}  // namespace furrow
