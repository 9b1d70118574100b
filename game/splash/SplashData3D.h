#pragma once
// A splash of a 3D object: the graphic is what the splash object carries, usually set by its
// owner just before it asks for a splash object.
#include "engine/scene/GameObject.h"
#include "game/splash/SplashData.h"

namespace furrow {

class SplashData3D : public SplashData {
public:
    GameObject* Graphic() const { return graphic.Get(); }
    void SetGraphic(GameObject* value) { graphic.Reset(value); }

    Ref<GameObject> graphic;
};

}  // namespace furrow
