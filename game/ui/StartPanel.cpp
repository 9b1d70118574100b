/*
 * Shows the panel at start; a tap hides it, then raises GameStartEvent.
 */
#include "game/ui/StartPanel.h"

#include "game/core/GameEvent.h"

namespace furrow {

void StartPanel::Start() {
    Show();
}

void StartPanel::TapToStart() {
    Hide();
    SimpleGameEvent<GameStartEvent>::Invoke();
}

}  // namespace furrow
