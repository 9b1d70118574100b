#pragma once
// Points at the sell station until the vehicle carries nothing.
#include "game/tutorial/TutorialBase.h"

namespace furrow {

class Tutorial_SellResources : public TutorialBase {
public:
    Routine TutorialProcess() override;
};

}  // namespace furrow
