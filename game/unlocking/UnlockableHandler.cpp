#include "game/unlocking/UnlockableHandler.h"

namespace furrow {

bool UnlockableHandler::IsObjectLockedByDefault() const {
    const UnlockReporter* spot = unlocker.Get();
    return !spot || spot->Data().IsObjectLockedByDefault();
}

bool UnlockableHandler::HasUnlocked() const {
    const UnlockReporter* spot = unlocker.Get();
    return spot && spot->Data().IsUnlocked();
}

}  // namespace furrow
