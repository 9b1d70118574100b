/*
 * Ties Show and Hide to two scriptable events from Awake until OnDestroy, so a disabled screen
 * still listens.
 */
#include "game/ui/UIScreen.h"

namespace furrow {

// Two lambdas cannot be compared, so the key of this and a tag lets OnDestroy remove the listener
// with a freshly built one.
ScriptableEvent::Listener UIScreen::ShowListener() {
    return {DelegateKey::Tagged(this, 0), [this] { Show(); }};
}

ScriptableEvent::Listener UIScreen::HideListener() {
    return {DelegateKey::Tagged(this, 1), [this] { Hide(); }};
}

void UIScreen::Awake() {
    (void)(showEvent.Get() + ShowListener());
    (void)(hideEvent.Get() + HideListener());
}

void UIScreen::OnDestroy() {
    if (ScriptableEvent* e = showEvent.Get()) (void)(e - ShowListener());
    if (ScriptableEvent* e = hideEvent.Get()) (void)(e - HideListener());
}

void UIScreen::Show() {
    if (GameObject* c = content.Get()) c->SetActive(true);
}

void UIScreen::Hide() {
    if (GameObject* c = content.Get()) c->SetActive(false);
}

}  // namespace furrow
