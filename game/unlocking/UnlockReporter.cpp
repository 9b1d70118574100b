/*
 * Raises a spot's unlock report and lets go of its listeners on destruction.
 */
#include "game/unlocking/UnlockReporter.h"

namespace furrow {

void UnlockReporter::ReportUnlocked() {
    if (onUnlockedEvent.HasListeners()) onUnlockedEvent.Invoke();
}

void UnlockReporter::OnDestroy() {
    onUnlockedEvent.Clear();
}

}  // namespace furrow
