/*
 * Passes the pointer question to the current UISystem; without one the answer is false.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/UISystem.h"

namespace furrow {

bool EventSystem::IsPointerOverGameObject() {
    UISystem* ui = UISystem::Current();
    return ui && ui->PointerOverUi();
}

bool EventSystem::IsPointerOverGameObject(int /*pointerId*/) {
    return IsPointerOverGameObject();
}

}  // namespace furrow
