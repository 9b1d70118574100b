#pragma once
// The level sign of a dormant spot: when the player drives close it pops up out of the ground
// showing the level at which the spot opens, stays a moment, and sinks again. The whole sign is
// put away once the level reaches hideLvl.
#include "engine/math/Curve.h"
#include "engine/math/Math.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/core/SimpleTrigger.h"
#include "game/splash/Tweener_Vector3.h"

namespace furrow {

class LockSign : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void Set(int unlockLvl, int hideLvl);
    // The sign's own scene object.
    void Activate(bool active);
    bool IsLockActive() const { return isLockActive; }

    // Editor values.
    Ref<GameObject> graphic;
    Ref<TextMesh> levelText;
    Ref<SimpleTrigger> simpleTrigger;
    float activeHeight = 2.0f;
    Curve posCurve;
    Curve extraHeightCurve;
    Ref<Tweener_Vector3> tweener_Vector3Prefab;

    Ref<Tweener_Vector3> tweener_Vector3Object;
    Vector3 startScale{0.0f};
    Vector3 endScale{1.0f};
    bool isLockActive = false;
    int unlockLvl = 0;
    int hideLvl = 0;

private:
    void OnLevelUp(int lvl);
    void OnEnteredTrigger(Collider* other);
    void DisableSign();
    // Moves the graphic from its place to `to` over `seconds`, scaling between the two scales.
    void TweenGraphic(const Vector3& to, float seconds, const Curve& curve, bool extraHeight,
                      bool endsVisit);
};

}  // namespace furrow
