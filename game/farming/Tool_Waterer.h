#pragma once
// Besides watering, it hangs one water effect on each holder while equipped; put away, the
// effects play out where they are and return to their pool by themselves.
#include <vector>

#include "game/farming/Tool.h"

namespace furrow {

class PooledParticleSystem;
class Transform;

class Tool_Waterer : public Tool {
public:
    int waterAmount = 1;
    std::vector<Ref<Transform>> particleHolders;
    Ref<PooledParticleSystem> waterParticlePrefab;
    Ref<Transform> sphereCastPos;

    const std::vector<Ref<PooledParticleSystem>>& Particles() const { return particles; }

    void Equip(ToolManager* owner) override;
    void Unequip() override;

protected:
    int Query(Collider** buffer, int capacity) override;
    void WorkOn(Plant& plant) override;

    std::vector<Ref<PooledParticleSystem>> particles;
};

}  // namespace furrow
