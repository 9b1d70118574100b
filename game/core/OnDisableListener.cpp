/*
 * Passes the component's disable hook on to the onDisable event.
 */
#include "game/core/OnDisableListener.h"

namespace furrow {

void OnDisableListener::OnDisable() {
    onDisable.Invoke();
}

}  // namespace furrow
