/*
 * Supplies the waterer as the fallback tool for the shared working logic.
 */
#include "game/stations/WorkerState_Watering.h"

#include "game/farming/Tool_Waterer.h"

namespace furrow {

Tool* WorkerState_Watering::StateTool() const {
    return waterer.Get();
}

}  // namespace furrow
