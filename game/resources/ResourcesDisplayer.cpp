/*
 * Mirrors a carrier's packs in a list of entry objects. Awake finds the carrier, Start subscribes
 * to its two events, and each ResourcesUpdated call refills the entries by position and restarts
 * the scale routine when the number of packs has changed. ResourceAdded may launch a flying icon,
 * which marks its entry pending; UpdateDisplayers leaves pending entries alone until Arrived takes
 * the mark off and refreshes the panel.
 */
#include "game/resources/ResourcesDisplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/Instantiate.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace furrow {

void ResourcesDisplayer::Awake() {
    if (GameObject* go = target.Get()) resourceCarrier = go->GetComponent<IResourceCarrier>();
}

void ResourcesDisplayer::Start() {
    if (IResourceCarrier* carrier = resourceCarrier.Get()) {
        carrier->ResourcesUpdated.Add(this, &ResourcesDisplayer::UpdateDisplayers);
        carrier->ResourceAdded.Add(this, &ResourcesDisplayer::OnResourceAdded);
        subscribed_ = true;
    }
    UpdateDisplayers();
    SetScaleAtOnce();
}

void ResourcesDisplayer::OnEnable() {
    if (!HasStarted()) return;  // the first frame's step does the same
    UpdateDisplayers();
    SetScaleAtOnce();
}

void ResourcesDisplayer::OnDisable() {
    // An icon that lands after this finds no mark, so Arrived ignores it; OnEnable refreshes the
    // entries instead.
    pendingResourceDisplayers.clear();
    scaleRoutine_ = Coroutine();
}

void ResourcesDisplayer::OnDestroy() {
    if (!subscribed_) return;
    if (IResourceCarrier* carrier = resourceCarrier.Get()) {
        carrier->ResourcesUpdated.Remove(this, &ResourcesDisplayer::UpdateDisplayers);
        carrier->ResourceAdded.Remove(this, &ResourcesDisplayer::OnResourceAdded);
    }
    subscribed_ = false;
}

bool ResourcesDisplayer::IsPending(const ResourceDisplayer* d) const {
    return std::find(pendingResourceDisplayers.begin(), pendingResourceDisplayers.end(), d) !=
           pendingResourceDisplayers.end();
}

void ResourcesDisplayer::UpdateDisplayers() {
    const IResourceCarrier* carrier = resourceCarrier.Get();
    static const std::vector<ResourcePackPtr> kNone;
    const std::vector<ResourcePackPtr>& held = carrier ? carrier->Resources() : kNone;
    std::vector<ResourcePackPtr> zero;
    for (const auto& kind : alwaysShow) {
        if (!kind) continue;
        const bool holds = std::any_of(held.begin(), held.end(), [&](const ResourcePackPtr& p) {
            return p->resourceInfo.Get() == kind.Get();
        });
        if (!holds) zero.push_back(std::make_shared<ResourcePack>(kind.Get(), 0));
    }
    const int have = static_cast<int>(resourceDisplayers.size());
    int needed = static_cast<int>(zero.size() + held.size()) - have;
    // With a limit of 4, two entries present and five wanted, needed drops from 3 to 2. Without a
    // limit a negative value simply makes the loop below run zero times.
    if (maxCount > 0) needed = needed < 0 ? 0 : std::min(needed, maxCount - have);
    if (ResourceDisplayer* prefab = resourceDisplayerPrefab.Get())
        for (int i = 0; i < needed; ++i)
            if (auto* d = Instantiate(prefab, transform())) resourceDisplayers.push_back(d);

    const size_t z = zero.size();
    for (size_t i = 0; i < resourceDisplayers.size(); ++i) {
        ResourceDisplayer* d = resourceDisplayers[i];
        if (IsPending(d)) continue;
        // Slots are filled by position: with one zero pack and two held ones, entry 0 takes
        // zero[0], entries 1 and 2 take held[0] and held[1], and later entries are hidden but kept
        // for reuse.
        const ResourcePackPtr pack = i < z ? zero[i] : (i < z + held.size() ? held[i - z] : nullptr);
        if (pack) {
            d->SetVisibility(true);
            d->Set(pack, d == animateNext_);
        } else {
            d->SetVisibility(false);
        }
    }
    // Counts the held packs only; zero entries do not affect the scale.
    const int kinds = static_cast<int>(held.size());
    if (kinds != resourceCount) {
        // The routine's target is taken at its first step, which runs at once: it aims at the
        // scale for the number of kinds before this update, as the panel always has.
        if (scaleRoutine_) StopCoroutine(scaleRoutine_);
        // An inactive panel starts no routine, but the count is still stored, and OnEnable sets
        // the scale from it.
        scaleRoutine_ = gameObject()->ActiveInHierarchy() ? StartCoroutine(ScaleRoutine()) : Coroutine();
        resourceCount = kinds;
    }
}

void ResourcesDisplayer::SetScale(float value) {
    _scale = value;
    transform()->SetLocalScale(Vector3(1.0f) * value);
}

void ResourcesDisplayer::SetScaleAtOnce() { SetScale(scaleCurve.Evaluate(static_cast<float>(resourceCount))); }

Routine ResourcesDisplayer::ScaleRoutine() {
    const float goal = scaleCurve.Evaluate(static_cast<float>(resourceCount));
    // Lives outside the loop because SmoothDamp carries its speed from one frame to the next
    // through it.
    float velocity = 0.0f;
    while (Scale() != goal) {
        const float next = SmoothDamp(Scale(), goal, velocity, scaleDuration,
                                      std::numeric_limits<float>::infinity(), Time::DeltaTime());
        // Smoothing can hang an ulp short of the goal for ever; that close is there.
        SetScale(std::abs(next - goal) < 1e-5f ? goal : next);
        co_await NextFrame();
    }
    scaleRoutine_ = Coroutine();
}

Vector2 ResourcesDisplayer::ViewportOf(const ResourceDisplayer& displayer) {
    const Transform* t = displayer.IconTransform();
    const auto* rect = t->gameObject()->GetComponent<RectTransform>();
    // Falls back to the middle of the screen, which also keeps the divisions below away from a
    // zero size.
    if (!rect || Screen::Width() <= 0 || Screen::Height() <= 0) return Vector2(0.5f);
    const Vector2 c = rect->ScreenRect().Center();
    return Vector2(c.x / static_cast<float>(Screen::Width()), c.y / static_cast<float>(Screen::Height()));
}

void ResourcesDisplayer::OnResourceAdded(ResourcePack* pack, Vector3 position) {
    if (!pack) return;
    ResourceDisplayer* shown = nullptr;
    // There is no early exit, so the last active entry showing this kind is the one chosen.
    for (ResourceDisplayer* d : resourceDisplayers)
        if (d->GetResourcePack() && d->GetResourcePack()->resourceInfo.Get() == pack->resourceInfo.Get() &&
            d->gameObject()->ActiveSelf())
            shown = d;
    FlyingResource* prefab = flyingResourcePrefab.Get();
    if (!shown || !prefab || IsPending(shown) || !gameObject()->ActiveInHierarchy()) return;
    // From here UpdateDisplayers skips the entry, which is what holds its old count on screen. An
    // entry already pending was turned away above, so each has one mark at most.
    pendingResourceDisplayers.push_back(shown);
    Ref<ResourceDisplayer> landing(shown);
    Ref<ResourcesDisplayer> self(this);
    // The callback resolves the panel and the entry when the icon lands, and does nothing if the
    // panel is gone by then.
    FlyingResource* flying = FlyingResource::Create(prefab, pack->GetResourceInfo(), position,
                                                    ViewportOf(*shown), [self, landing] {
                                                        if (ResourcesDisplayer* panel = self.Get())
                                                            panel->Arrived(landing.Get());
                                                    });
    // With no icon nothing will ever land, so the mark just pushed is taken off again; otherwise
    // the entry would stay frozen.
    if (!flying) pendingResourceDisplayers.pop_back();
}

void ResourcesDisplayer::Arrived(ResourceDisplayer* displayer) {
    auto it = std::find(pendingResourceDisplayers.begin(), pendingResourceDisplayers.end(), displayer);
    if (it == pendingResourceDisplayers.end()) return;
    pendingResourceDisplayers.erase(it);
    // Set for this one update only, so the landed entry alone is told to animate. The mark has to
    // be erased first, or UpdateDisplayers would skip the entry.
    animateNext_ = displayer;
    UpdateDisplayers();
    animateNext_ = nullptr;
}

}  // namespace furrow
