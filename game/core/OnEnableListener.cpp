/*
 * Passes the component's enable hook on to the onEnable event.
 */
#include "game/core/OnEnableListener.h"

namespace furrow {

void OnEnableListener::OnEnable() {
    onEnable.Invoke();
}

}  // namespace furrow
