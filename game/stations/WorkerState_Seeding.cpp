/*
 * Supplies the seeder as the fallback tool for the shared working logic.
 */
#include "game/stations/WorkerState_Seeding.h"

#include "game/farming/Tool_Seeder.h"

namespace furrow {

Tool* WorkerState_Seeding::StateTool() const {
    return seeder.Get();
}

}  // namespace furrow
