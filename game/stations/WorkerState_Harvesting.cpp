/*
 * Supplies the harvester as the fallback tool for the shared working logic.
 */
#include "game/stations/WorkerState_Harvesting.h"

#include "game/farming/Tool_Harvester.h"

namespace furrow {

Tool* WorkerState_Harvesting::StateTool() const {
    return harvester.Get();
}

}  // namespace furrow
