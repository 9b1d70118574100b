/*
 * Disables through both bases explicitly, since SplashObjectBase's OnDisable() does not call its
 * own base.
 */
#include "game/splash/SplashObject.h"

namespace furrow {

void SplashObject::OnDisable() {
    PooledMonobehaviour::OnDisable();
    SplashObjectBase::OnDisable();
}

}  // namespace furrow
