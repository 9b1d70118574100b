#pragma once
// A pooled carrier for a 3D graphic (a pickup, a coin) while it splashes. At the end it goes
// back to its pool and forgets the graphic without letting go of it: the graphic stays its
// child, inactive with it, until its owner takes it back.
#include "engine/scene/GameObject.h"
#include "game/splash/SplashObject.h"

namespace furrow {

class SplashObject3D : public SplashObject {
public:
    // An activated instance from the template's pool.
    static SplashObject3D* Create(SplashObject3D* splashTemplate);

    GameObject* Graphic() const { return graphic.Get(); }

    // Makes it a child, centred, unturned and at scale one.
    void AttachGraphic(GameObject* value);
    void OnSplashEnds() override;

private:
    Ref<GameObject> graphic;
};

}  // namespace furrow
