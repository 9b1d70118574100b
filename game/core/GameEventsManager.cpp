/*
 * Defines the lookup declared beside the events, where the registry type is not yet known.
 */
#include "game/core/EventsManagerBase.h"

namespace furrow {

GameEventBase* FindGameEventByType(std::type_index type) {
    return EventsManagerBase<GameEventsManager>::FindEventByType(type);
}

}  // namespace furrow
