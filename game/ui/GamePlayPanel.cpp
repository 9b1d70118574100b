/*
 * Start hooks the inherited Show to the game start event.
 */
#include "game/ui/GamePlayPanel.h"

#include "game/core/GameEvent.h"

namespace furrow {

void GamePlayPanel::Start() {
    SimpleGameEvent<GameStartEvent>::Register(this, &GamePlayPanel::Show);
}

}  // namespace furrow
