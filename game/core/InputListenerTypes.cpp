/*
 * Registers the awake, start, key, animation-event and animator IK listener components under
 * string names, together with their event fields. The animation and IK listeners also register
 * their handler methods by name.
 */
#include "game/core/InputListenerTypes.h"

#include "engine/content/FieldTraits.h"
#include "game/core/AnimationEventListener.h"
#include "game/core/AwakeListener.h"
#include "game/core/KeyCodeListener.h"

namespace furrow {

void RegisterInputListenerTypes() {
    // Set before the registrations run, so a repeated call returns at once and no type is
    // registered twice.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterComponent<AwakeListener>("AwakeListener").Field("awake", &AwakeListener::awake);
    RegisterComponent<StartListener>("StartListener").Field("start", &StartListener::start);
    RegisterComponent<KeyCodeListener>("KeyCodeListener")
        .Field("keyCode", &KeyCodeListener::keyCode)
        .Field("onKeyDown", &KeyCodeListener::onKeyDown);
    // This type and the list variant register their handler under the same method name, so one
    // event name fits either. The strings are separate from the C++ identifiers: renaming a member
    // does not change them.
    RegisterComponent<AnimationEventListener>("AnimationEventListener")
        .Field("Listener", &AnimationEventListener::Listener)
        .Method("OnAnimationEventInvoked", &AnimationEventListener::OnAnimationEventInvoked);
    RegisterComponent<AnimationEventListListener>("AnimationEventListListener")
        .Field("Listeners", &AnimationEventListListener::Listeners)
        .Method("OnAnimationEventInvoked", &AnimationEventListListener::OnAnimationEventInvoked);
    RegisterComponent<OnAnimatorIKListener>("OnAnimatorIKListener")
        .Field("OnIK", &OnAnimatorIKListener::OnIK)
        .Method("OnAnimatorIK", &OnAnimatorIKListener::OnAnimatorIK);
}

}  // namespace furrow
