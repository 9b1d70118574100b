#pragma once
// What every unlock spot shares with the farm side: its record and the unlock report, raised
// once per scene run when the guarded object is or becomes available. Listeners append
// themselves before it is raised and run in the order they were appended; the spot drops them
// all when it is destroyed. The paying spot itself builds on this.
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"
#include "game/unlocking/UnlockerData.h"

namespace furrow {

class UnlockReporter : public Component {
public:
    const UnlockerData& Data() const { return data; }

    // Raises the report when anyone listens.
    void ReportUnlocked();

    void OnDestroy() override;

    UnlockerData data;
    Delegate<> onUnlockedEvent;
};

}  // namespace furrow
