/*
 * Raises and lowers a sign when the player enters its trigger, and switches the whole object off
 * at a given level. An entry starts the rising tween and a delayed call; that call starts the
 * sinking tween, whose end hides the graphic and clears isLockActive, which until then turns
 * further entries away. Both tweens share one tweener slot and one pair of scales, so a new tween
 * cancels the running one first. The levels and the level listener come from Set.
 */
#include "game/unlocking/LockSign.h"

#include <string>

#include "engine/scene/Transform.h"
#include "game/core/ComponentExtentions.h"
#include "game/core/GameResources.h"

namespace furrow {

void LockSign::OnEnable() {
    if (SimpleTrigger* trigger = simpleTrigger.Get())
        trigger->onTriggerEnterEvent.Add(this, &LockSign::OnEnteredTrigger);
    if (GameObject* g = graphic.Get()) g->SetActive(false);
    // A sign put away mid-tween comes back ready to pop up again.
    isLockActive = false;
}

void LockSign::OnDisable() {
    if (SimpleTrigger* trigger = simpleTrigger.Get())
        trigger->onTriggerEnterEvent.Remove(this, &LockSign::OnEnteredTrigger);
    // Only a tweener whose object is still active is cancelled. The handle is dropped either way,
    // and a late step of that tween then finds it null and does nothing.
    if (Tweener_Vector3* running = tweener_Vector3Object.Get())
        if (running->gameObject()->ActiveSelf()) running->Cancell();
    tweener_Vector3Object = nullptr;
}

void LockSign::Set(int unlock, int hide) {
    unlockLvl = unlock;
    hideLvl = hide;
    if (LevelNumber::HasResourceObject()) {
        // Set runs at every check of the spot: one registration, not one per check.
        LevelNumber::UnRegister(this, &LockSign::OnLevelUp);
        LevelNumber::Register(this, &LockSign::OnLevelUp);
    }
    if (TextMesh* text = levelText.Get()) text->SetText(std::to_string(unlockLvl));
    // OnLevelUp hears only later changes, so a level already reached is handled here: with hideLvl
    // 5 and the level at 7, the sign is put away at once.
    if (LevelNumber::HasResourceObject() && LevelNumber::Value() >= hideLvl) Activate(false);
}

void LockSign::Activate(bool active) { gameObject()->SetActive(active); }

void LockSign::OnLevelUp(int lvl) {
    if (lvl == hideLvl) Activate(false);
}

void LockSign::OnEnteredTrigger(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player") || isLockActive) return;
    GameObject* g = graphic.Get();
    if (!g) return;
    g->SetActive(true);
    isLockActive = true;
    startScale = Vector3(0.0f);
    endScale = Vector3(1.0f);
    const Vector3 p = g->transform()->Position();
    // TweenGraphic takes its start from the graphic's current position, so the graphic must be put
    // at height 0 before the call.
    g->transform()->SetPosition(Vector3(p.x, 0.0f, p.z));
    TweenGraphic(Vector3(p.x, activeHeight, p.z), 0.5f, posCurve, true, false);
    // The rise takes 0.5 s of the 2.2 s, leaving about 1.7 s at full height. Sinking adds 0.35 s,
    // so a new visit can begin about 2.55 s after the entry.
    ComponentExtentions::Invoke(this, [this] { DisableSign(); }, 2.2f);
}

void LockSign::DisableSign() {
    GameObject* g = graphic.Get();
    if (!g) {
        isLockActive = false;
        return;
    }
    startScale = Vector3(1.0f);
    endScale = Vector3(0.0f);
    const Vector3 p = g->transform()->Position();
    TweenGraphic(Vector3(p.x, 0.0f, p.z), 0.35f, Curve{}, false, true);
}

void LockSign::TweenGraphic(const Vector3& to, float seconds, const Curve& curve, bool extraHeight,
                            bool endsVisit) {
    GameObject* g = graphic.Get();
    if (Tweener_Vector3* running = tweener_Vector3Object.Get())
        if (running->gameObject()->ActiveSelf()) running->Cancell();
    tweener_Vector3Object = nullptr;
    Tweener_Vector3* tweener =
        tweener_Vector3Prefab ? Tweener_Vector3::Create(tweener_Vector3Prefab.Get()) : nullptr;
    if (!tweener) {
        // Nothing to tween with: the sign jumps to where the tween would end.
        g->transform()->SetPosition(to);
        g->transform()->SetLocalScale(endScale);
        if (endsVisit) {
            g->SetActive(false);
            isLockActive = false;
        }
        return;
    }
    tweener_Vector3Object = tweener;
    const Ref<LockSign> self(this);
    TweenValueHelper<Vector3> values(
        g->transform()->Position(), to, seconds, false, curve,
        [self, extraHeight](Vector3 position) {
            LockSign* sign = self.Get();
            GameObject* shown = sign ? sign->graphic.Get() : nullptr;
            Tweener_Vector3* running = sign ? sign->tweener_Vector3Object.Get() : nullptr;
            if (!shown || !running || !running->Values()) return;
            const float t = running->Values()->t;
            if (extraHeight) position.y += sign->extraHeightCurve.Evaluate(t);
            shown->transform()->SetPosition(position);
            // At t = 0.25 the scale is 0.25 while rising and 0.75 while sinking.
            shown->transform()->SetLocalScale(Lerp(sign->startScale, sign->endScale, Clamp01(t)));
        },
        [self, endsVisit] {
            LockSign* sign = self.Get();
            if (!sign) return;
            sign->tweener_Vector3Object = nullptr;
            if (!endsVisit) return;
            if (GameObject* shown = sign->graphic.Get()) shown->SetActive(false);
            sign->isLockActive = false;
        });
    tweener->Tween(std::move(values));
}

}  // namespace furrow
