/*
 * Hides its content at start and flips the content's active state on each click.
 */
#include "game/ui/SettingBtn.h"

namespace furrow {

void SettingBtn::Start() {
    if (GameObject* c = content.Get()) c->SetActive(false);
}

void SettingBtn::OnClick() {
    if (GameObject* c = content.Get()) c->SetActive(!c->ActiveSelf());
}

}  // namespace furrow
