#pragma once
// One state of a farm's cycle (empty, seeded, watered, resting); it lives on the farm's own
// object, decides when the farm moves on and finishes nearly done jobs by itself.
#include <vector>

#include "game/core/TamarindState.h"
#include "game/farming/ToolTypeEnum.h"

namespace furrow {

class Farm;
class Plant;

class FarmState : public Tamarind::FSM::State {
public:
    enum class StateEnum { empty = 0, seeded = 1, watered = 2, resting = 3 };

    // Editor value: the tool kind a farm in this state needs (none for a state without one).
    // The vehicle's selector and the farm workers both equip from it.
    Ref<ToolTypeEnum> toolType;
    ToolTypeEnum* ToolType() const { return toolType.Get(); }

    virtual StateEnum State() const = 0;
    virtual bool IsValid() const = 0;
    // Called after every health change of any plant of the farm.
    virtual void OnHealthChanged() = 0;

protected:
    Farm* GetFarm();
    const std::vector<Plant*>& Plants();
    void SetAllPatchesState(StateEnum state);
    // Seeded, watered or cut plants over all plants; 0 for a farm without plants.
    float Ratio(int count);

private:
    Ref<Farm> farm_;
};

}  // namespace furrow
