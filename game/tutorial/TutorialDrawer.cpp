/*
 * Shows, hides and places the parts of the tutorial pointer. Visibility changes only in OnTutorial
 * and SetHelper, while positions are set by SetOriginAndTarget and refreshed in Update, so a
 * hidden part may still be moved. Callers switch drawing on, then hand over the helper, then the
 * origin and target, since each call relies on what the one before it stored. The scene parts are
 * optional: a missing one is skipped and the others still work.
 */
#include "game/tutorial/TutorialDrawer.h"

namespace furrow {

namespace {
void SetPartActive(Component* part, bool active) {
    if (part) part->gameObject()->SetActive(active);
}
}  // namespace

void TutorialDrawer::OnTutorial(bool active) {
    SetPartActive(arrowLine.Get(), active);
    SetPartActive(areaObject.Get(), active);
    if (arrowPointerObject) arrowPointerObject->SetActive(active);
}

void TutorialDrawer::SetDrawingCondition(bool valid) { isDrawingValid = valid; }

void TutorialDrawer::SetHelper(TutorialHelper* helper) {
    thisStepHelper = helper;
    // The helper is stored even while drawing is off, but the parts then keep the visibility they
    // had; a null helper also leaves them as they are.
    if (!isDrawingValid || !helper) return;
    SetPartActive(arrowLine.Get(), helper->arrowActive);
    SetPartActive(areaObject.Get(), helper->areaActive);
    if (arrowPointerObject) arrowPointerObject->SetActive(helper->pointerArrowActive);
}

void TutorialDrawer::SetOriginAndTarget(Transform* originTr, Transform* targetTr) {
    originTransform = originTr;
    currentTargetTransform = targetTr;
    const TutorialHelper* helper = thisStepHelper.Get();
    // Both transforms are already stored here, so without a helper the parts are simply not placed
    // yet. Otherwise they are placed at once rather than waiting for the next Update.
    if (!helper || !targetTr) return;
    const Vector3 target = targetTr->Position();
    PlaceArea(*helper, target);
    PlaceArrowObject(*helper, target);
    if (originTr) DrawLine(*helper, originTr->Position(), target);
}

bool TutorialDrawer::IsShowing() const {
    auto shown = [](const Component* part) { return part && part->gameObject()->ActiveInHierarchy(); };
    // A true result therefore means the target exists, which lets a caller use Target() without a
    // check of its own.
    if (!currentTargetTransform) return false;
    return shown(arrowLine.Get()) || shown(areaObject.Get()) ||
           (arrowPointerObject && arrowPointerObject->ActiveInHierarchy());
}

void TutorialDrawer::Update() {
    if (!isDrawingValid) return;
    const TutorialHelper* helper = thisStepHelper.Get();
    Transform* target = currentTargetTransform.Get();
    Transform* origin = originTransform.Get();
    if (!helper || !target) return;
    const Vector3 to = target->Position();
    // Only the line needs an origin; the area and the arrow object follow the target without one.
    if (origin) DrawLine(*helper, origin->Position(), to);
    PlaceArea(*helper, to);
    PlaceArrowObject(*helper, to);
}

void TutorialDrawer::DrawLine(const TutorialHelper& helper, const Vector3& origin, const Vector3& target) {
    LineRenderer* line = arrowLine.Get();
    if (!line) return;
    // Zero when the vehicle stands on the target: the line then ends at the vehicle.
    const Vector3 d = Normalized(target - origin);
    if (line->PositionCount() != 2) line->SetPositionCount(2);
    // Point 0 is the target's end and point 1 the vehicle's. With the vehicle at (0, 0, 0), the
    // target at (10, 0, 0) and no offsets, the line runs from (10, 0, 0) to (1.3, 0, 0).
    line->SetPosition(0, target + helper.targetOffset);
    line->SetPosition(1, origin + kLineStartDistance * d + helper.originOffset);
}

void TutorialDrawer::PlaceArea(const TutorialHelper& helper, const Vector3& target) {
    SpriteRenderer* area = areaObject.Get();
    if (!area) return;
    Transform* t = area->transform();
    t->SetLocalEulerAngles(helper.tutorialAreaRotation);
    t->SetPosition(target + helper.areaObjectOffset);
    const Vector2 size = helper.AreaSize();
    area->size = size;
    if (LineRenderer* outline = areaOutline.Get()) {
        // In the area's own plane, so it turns and moves with it.
        const Vector2 h = size * 0.5f;
        // The corners go round in order, so neighbouring points share an edge. A size of (4, 2)
        // gives (-2, -1), (2, -1), (2, 1) and (-2, 1).
        if (outline->PositionCount() != 4) outline->SetPositionCount(4);
        outline->SetPosition(0, Vector3(-h.x, -h.y, 0.0f));
        outline->SetPosition(1, Vector3(h.x, -h.y, 0.0f));
        outline->SetPosition(2, Vector3(h.x, h.y, 0.0f));
        outline->SetPosition(3, Vector3(-h.x, h.y, 0.0f));
    }
}

void TutorialDrawer::PlaceArrowObject(const TutorialHelper& helper, const Vector3& target) {
    if (GameObject* arrow = arrowPointerObject.Get())
        arrow->transform()->SetPosition(target + Vector3(0.0f, kArrowObjectDrop, 0.0f) + helper.arrowObjectOffset);
}

}  // namespace furrow
