#pragma once
// The worker of a farm bought later: pointed at once the player has the farm, the cash and the
// level for it.
#include "game/tutorial/Tutorial_Farm1Worker.h"

namespace furrow {

class Tutorial_Farm2Worker : public Tutorial_Farm1Worker {
public:
    Routine TutorialProcess() override { return LaterWorkerProcess(); }
    bool CanBuyWorker() const override { return CanBuyLaterWorker(); }
};

}  // namespace furrow
