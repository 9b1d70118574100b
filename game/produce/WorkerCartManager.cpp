/*
 * Chooses the hitch by whether the train is still empty, before adding.
 */
#include "game/produce/WorkerCartManager.h"

namespace furrow {

void WorkerCartManager::AddCart() {
    connectPoint = Carts().empty() ? Vector3(0.0f, 2.3f, -1.3f) : Vector3(0.0f, 2.3f, -2.25f);
    CartManager::AddCart();
}

}  // namespace furrow
