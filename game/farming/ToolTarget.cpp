/*
 * Invokes onTargetDeactivated on each disable, then runs the pooled base's own handling.
 */
#include "game/farming/ToolTarget.h"

namespace furrow {

void ToolTarget::OnDisable() {
    onTargetDeactivated.Invoke();
    PooledMonobehaviour::OnDisable();
}

}  // namespace furrow
