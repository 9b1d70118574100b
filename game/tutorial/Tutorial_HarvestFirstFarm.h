#pragma once
// Points at the first farm until it is harvested (it rests), or, when the cargo is to be
// full, until the cargo is full.
#include "game/farming/Farm.h"
#include "game/tutorial/TutorialBase.h"

namespace furrow {

class Tutorial_HarvestFirstFarm : public TutorialBase {
public:
    Ref<Farm> firstFarm;
    bool shouldResourceBeFull = false;

    Routine TutorialProcess() override;

private:
    bool Done() const;
};

}  // namespace furrow
