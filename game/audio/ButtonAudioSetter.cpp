/*
 * Walks the active scene's root objects once and adds a listener to each button found.
 */
#include "game/audio/ButtonAudioSetter.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace furrow {

void ButtonAudioSetter::Start() {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return;
    Ref<HyperAudioEvent> sound = audioEvent;
    for (GameObject* root : scene->RootObjects()) {
        for (Button* button : root->GetComponentsInChildren<Button>(true)) {
            // The listener captures the event reference, not this component, and resolves it at
            // click time; null plays nothing.
            button->onClick.AddListener(DelegateKey::Tagged(this, 0), [sound] {
                if (HyperAudioEvent* e = sound.Get()) e->PlayClip();
            });
        }
    }
}

}  // namespace furrow
