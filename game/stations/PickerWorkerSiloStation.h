#pragma once
// The picker workers' silo: its value is the handler that keeps the delivered produce.
#include "game/stations/Station_Base.h"
#include "game/stations/WorkerSiloHandler.h"

namespace furrow {

class PickerWorkerSiloStation : public Station_Base<WorkerSiloHandler> {
public:
    WorkerSiloHandler* Value() const override { return _value.Get(); }
};

}  // namespace furrow
