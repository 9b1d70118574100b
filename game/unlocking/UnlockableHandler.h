#pragma once
// The farm's handle on its unlock spot: whether the farm is unlocked (read from the store at
// each ask) and the report to hang spawners and graphics on.
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"
#include "game/unlocking/UnlockReporter.h"

namespace furrow {

class UnlockableHandler : public Component {
public:
    // The spot's own report: appending here appends to it. Throws without a spot.
    Delegate<>& OnUnlocked() const { return unlocker->onUnlockedEvent; }
    UnlockReporter* Unlocker() const { return unlocker.Get(); }
    // Without a spot, locked.
    bool IsObjectLockedByDefault() const;
    bool HasUnlocked() const;

    Ref<UnlockReporter> unlocker;
};

}  // namespace furrow
