#pragma once
// Draws a step's pointer in the world: an arrow line from just in front of the vehicle to the
// target, a highlighted area on the ground at the target and an arrow object above it. The
// step's settings say which parts show and where they sit; once drawing is switched on the
// parts follow the vehicle and the target every frame.
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/tutorial/TutorialHelper.h"

namespace furrow {

class TutorialDrawer : public Component {
public:
    // How far in front of the vehicle, towards the target, the arrow line begins.
    static constexpr float kLineStartDistance = 1.3f;
    // The arrow object's height below the target before the step's own offset.
    static constexpr float kArrowObjectDrop = -3.0f;

    // Editor values.
    Ref<LineRenderer> arrowLine;
    Ref<SpriteRenderer> areaObject;
    Ref<GameObject> arrowPointerObject;
    // A closed line around the area, sized with it; optional.
    Ref<LineRenderer> areaOutline;

    Ref<TutorialHelper> thisStepHelper;
    Ref<Transform> originTransform;
    Ref<Transform> currentTargetTransform;
    // Never reset once set.
    bool isDrawingValid = false;

    // Shows or hides all three parts.
    void OnTutorial(bool active);
    void SetDrawingCondition(bool isDrawingValid);
    void SetHelper(TutorialHelper* helper);
    void SetOriginAndTarget(Transform* originTr, Transform* targetTr);

    // Whether any part of the pointer is on screen, and what it points at.
    bool IsShowing() const;
    Transform* Target() const { return currentTargetTransform.Get(); }

    void Update() override;

private:
    void PlaceArea(const TutorialHelper& helper, const Vector3& target);
    void PlaceArrowObject(const TutorialHelper& helper, const Vector3& target);
    void DrawLine(const TutorialHelper& helper, const Vector3& origin, const Vector3& target);
};

}  // namespace furrow
