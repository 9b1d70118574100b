#pragma once
namespace furrow {

// What a harvesting tool needs of its target.
class IPlant {
public:
    virtual ~IPlant() = default;
    virtual void ApplyDamage(int damage, bool isGolden) = 0;
    virtual bool IsCuttable() const = 0;
};

}  // namespace furrow
