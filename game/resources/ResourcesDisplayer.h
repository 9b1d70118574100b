#pragma once
// The carrier panel: one entry per pack of a resource carrier, after a zero entry for each
// always-shown kind it does not hold, scaled by the number of kinds it holds.
//
// When the carrier reports resources added from a place in the world, the kind's icon flies
// from there to its entry, which keeps its previous count until the icon lands and then counts
// up to the current one. Without a flying template the entry shows the new count at once.
#include <vector>

#include "engine/math/Curve.h"
#include "engine/time/Routine.h"
#include "game/resources/FlyingResource.h"
#include "game/resources/IResourceCarrier.h"
#include "game/resources/ResourceDisplayer.h"

namespace furrow {

class ResourcesDisplayer : public Component {
public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateDisplayers();

    float Scale() const { return _scale; }
    void SetScale(float value);
    IResourceCarrier* Carrier() const { return resourceCarrier.Get(); }
    const std::vector<ResourceDisplayer*>& Displayers() const { return resourceDisplayers; }
    bool IsPending(const ResourceDisplayer* d) const;

    // Editor values.
    Ref<GameObject> target;
    std::vector<Ref<ResourceInfo>> alwaysShow;
    Ref<ResourceDisplayer> resourceDisplayerPrefab;
    Ref<FlyingResource> flyingResourcePrefab;
    int maxCount = 0;  // 0 or less: no limit
    Curve scaleCurve = Curve::Constant(1);
    float scaleDuration = 0.2f;

protected:
    std::vector<ResourceDisplayer*> resourceDisplayers;
    std::vector<ResourceDisplayer*> pendingResourceDisplayers;
    int resourceCount = 0;

private:
    void OnResourceAdded(ResourcePack* pack, Vector3 position);
    void Arrived(ResourceDisplayer* displayer);
    void SetScaleAtOnce();
    Routine ScaleRoutine();
    // The icon's place on screen in fractions of the screen size.
    static Vector2 ViewportOf(const ResourceDisplayer& displayer);

    Ref<IResourceCarrier> resourceCarrier;
    Coroutine scaleRoutine_;
    float _scale = 1.0f;
    bool subscribed_ = false;
    ResourceDisplayer* animateNext_ = nullptr;
};

}  // namespace furrow
