#pragma once
// An unlock spot. At every scene start it decides, one frame after its first frame, whether
// its object is available: a free or fully paid spot hides itself and reports the unlock one
// frame later (so farms spawn their plants); a locked one shows itself with its price. The pad
// that takes coins, the price tag and the lock sign build on this start-up.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "game/unlocking/UnlockReporter.h"

namespace furrow {

class Unlocker : public UnlockReporter {
public:
    bool IsUnlocked() const { return data.IsUnlocked(); }
    int RemainingPrice() const { return data.RemainingPrice(); }

    void Start() override;
    void CheckForActivation();
    virtual void Show();

    // What the spot guards, made active once it is unlocked (or as a preview).
    Ref<GameObject> unlockedObject;
    // Made active when the spot is checked, whatever its state.
    std::vector<Ref<GameObject>> myObjects;

protected:
    Routine Hide();
};

}  // namespace furrow
