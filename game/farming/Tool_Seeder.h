/*
 * Declares the seeding tool, which adds a hook before each work step to the query and work step
 * Tool asks for.
 */
#pragma once
#include <vector>

#include "game/farming/Tool.h"

namespace furrow {

class ParticleSystem;
class Transform;

class Tool_Seeder : public Tool {
public:
    // Unset entries are skipped both when clearing and when playing.
    std::vector<Ref<ParticleSystem>> particles;
    Ref<Transform> capsulStartPoint;
    Ref<Transform> capsulEndPoint;

    void Equip(ToolManager* owner) override;

protected:
    int Query(Collider** buffer, int capacity) override;
    void WorkOn(Plant& plant) override;
    void BeforeWork() override;
};

}  // namespace furrow
