/*
 * Declares the harvesting tool, which supplies the query and work step that Tool's routine calls.
 */
#pragma once
#include "game/farming/Tool.h"

namespace furrow {

class Transform;

class Tool_Harvester : public Tool {
public:
    // Passed to ApplyDamage for each plant found, on every tick.
    int damage = 1;
    Ref<Transform> capsulStartPoint;
    Ref<Transform> capsulEndPoint;

    void Equip(ToolManager* owner) override;

protected:
    int Query(Collider** buffer, int capacity) override;
    void WorkOn(Plant& plant) override;
};

}  // namespace furrow
