#include "engine/ui/UISystem.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace furrow {
namespace {

UISystem* currentUi = nullptr;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Keeps the Transform's world position at the element's centre in canvas units, so that code
// that follows a UI object by its Transform lands on what the player sees.
void SyncTransform(GameObject* object, const UiPlacement& p) {
    Transform* t = object->transform();
    Vector3 target(p.ToCanvas(p.rect.Center()), 0.0f);
    if (!Finite(target) || Distance(t->Position(), target) < 1e-4f) return;
    Vector3 local = t->Parent() ? t->Parent()->InverseTransformPoint(target) : target;
    // A parent scaled to nothing has no inverse; its children are invisible anyway.
    if (Finite(local)) t->SetLocalPosition(local);
}

Selectable* SelectableFor(const Graphic* hit) {
    for (GameObject* g = hit->gameObject(); g; g = g->ParentObject()) {
        std::vector<Selectable*> found;
        g->GetComponents(found);
        for (Selectable* s : found)
            if (s->IsActiveAndEnabled()) return s;
    }
    return nullptr;
}

}  // namespace

UISystem::UISystem() {
    currentUi = this;
}

UISystem::~UISystem() {
    if (input_ && InputSystem::Current() == input_) input_->SetPointerOverUiTest(nullptr);
    if (currentUi == this) currentUi = nullptr;
}

UISystem* UISystem::Current() {
    return currentUi;
}

namespace {

enum Role : uint8_t {
    kGroup = 1,
    kSlider = 2,
    kSelectable = 4,
    kToggle = 8,
    kGraphic = 16,
    kRect = 32,
};

// What a component is to the UI, worked out once per class and found again by the address of
// its type's info in a small open table: the walk runs every frame over every element, and
// five dynamic casts per component each time cost more than the rest of it.
uint8_t Roles(const Component* c) {
    struct Known {
        const std::type_info* type = nullptr;
        uint8_t roles = 0;
    };
    constexpr size_t kSlots = 512;  // far more classes than the UI has
    static std::array<Known, kSlots> known{};
    static size_t filled = 0;
    const std::type_info* type = &typeid(*c);
    size_t slot = (reinterpret_cast<uintptr_t>(type) >> 4) % kSlots;
    while (known[slot].type && known[slot].type != type) slot = (slot + 1) % kSlots;
    if (known[slot].type) return known[slot].roles;
    uint8_t roles = 0;
    if (dynamic_cast<const CanvasGroup*>(c)) roles |= kGroup;
    if (dynamic_cast<const Slider*>(c)) roles |= kSlider;
    if (dynamic_cast<const Selectable*>(c)) roles |= kSelectable;
    if (dynamic_cast<const Toggle*>(c)) roles |= kToggle;
    if (dynamic_cast<const Graphic*>(c)) roles |= kGraphic;
    if (dynamic_cast<const RectTransform*>(c)) roles |= kRect;
    // Kept while the table stays mostly empty, so that a probe always ends.
    if (filled < kSlots / 2) {
        known[slot] = {type, roles};
        ++filled;
    }
    return roles;
}

}  // namespace

void UISystem::Collect(int screenWidth, int screenHeight) {
    elements_.clear();
    selectables_.clear();
    toggles_.clear();
    Canvas::ActiveCanvases(canvases_);
    for (Canvas* canvas : canvases_) {
        if (!canvas->IsRootCanvas() || !canvas->IsActiveAndEnabled()) continue;
        Visit(canvas->gameObject(),
              RectTransform::RootPlacement(*canvas, screenWidth, screenHeight), true, 1.0f, true);
    }
}

void UISystem::Visit(GameObject* object, const UiPlacement& parent, bool root, float alpha,
                     bool blocks) {
    if (!object->ActiveInHierarchy()) return;
    const auto& components = object->Components();
    // Each component's roles once: up to a few dozen on one object, the rest asked again.
    constexpr size_t kCached = 32;
    std::array<uint8_t, kCached> roles{};
    const RectTransform* rect = nullptr;
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        const uint8_t r = Roles(c);
        if (i < kCached) roles[i] = r;
        if ((r & kRect) && !rect && c->IsAlive()) rect = static_cast<const RectTransform*>(c);
        if (!(r & kGroup)) continue;
        auto* group = static_cast<CanvasGroup*>(c);
        if (!group->IsAlive() || !group->Enabled()) continue;
        alpha *= group->alpha;
        blocks = blocks && group->blocksRaycasts;
    }
    const UiPlacement placement = root ? parent : RectTransform::PlaceChild(parent, *object, rect);
    SyncTransform(object, placement);
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        const uint8_t r = i < kCached ? roles[i] : Roles(component);
        if (!(r & ~kRect) || !component->IsAlive() || !component->Enabled()) continue;
        if (r & kSlider) static_cast<Slider*>(component)->UpdateVisuals();
        if (r & kSelectable) selectables_.push_back(static_cast<Selectable*>(component));
        if (r & kToggle) toggles_.push_back(static_cast<Toggle*>(component));
        if (r & kGraphic) {
            auto* graphic = static_cast<Graphic*>(component);
            graphic->stateTint_ = Color{1, 1, 1, 1};
            elements_.push_back({graphic, placement, alpha, blocks && graphic->raycastTarget});
        }
    }
    for (Transform* child : object->transform()->Children())
        Visit(child->gameObject(), placement, false, alpha, blocks);
}

Graphic* UISystem::HitTest(Vector2 screen) const {
    for (size_t i = elements_.size(); i-- > 0;) {
        const Element& e = elements_[i];
        if (!e.blocks) continue;
        Vector2 local;
        if (e.placement.ScreenToLocal(screen, local) && e.placement.rect.Contains(local))
            return e.graphic;
    }
    return nullptr;
}

Graphic* UISystem::Raycast(Vector2 screen) {
    Collect(Screen::Width(), Screen::Height());
    return HitTest(screen);
}

void UISystem::BeginFrame() {
    InputSystem* in = InputSystem::Current();
    if (in && in != input_) {
        in->SetPointerOverUiTest([this] { return pointerOverUi_; });
        input_ = in;
    }
    Collect(Screen::Width(), Screen::Height());
    pointerOverUi_ = false;
    pointerTarget_.Reset();
    if (!in) {
        if (Selectable* s = pressed_.Get()) s->pressed_ = false;
        pressed_.Reset();
        return;
    }

    const Vector2 at = in->PointerPosition();
    Graphic* hit = HitTest(at);
    pointerOverUi_ = hit != nullptr;
    pointerTarget_ = hit ? hit->gameObject() : nullptr;
    const Ref<Selectable> over = hit ? SelectableFor(hit) : nullptr;
    // Widget callbacks run game code, which may deactivate or destroy anything: from here on
    // only handles are trusted, never the collected lists.
    if (in->PointerWentDown()) {
        if (Selectable* old = pressed_.Get()) old->pressed_ = false;
        pressed_.Reset();
        if (Selectable* s = over.Get(); s && s->IsInteractable()) {
            pressed_ = s;
            s->pressed_ = true;
            s->OnPointerDown(at);
        }
    } else if (Selectable* s = pressed_.Get(); s && (in->PointerHeld() || in->PointerWentUp())) {
        s->OnDrag(at);
    }

    if (in->PointerWentUp() || !in->PointerHeld()) {
        Ref<Selectable> released = pressed_;
        pressed_.Reset();
        if (Selectable* s = released.Get()) {
            s->pressed_ = false;
            s->OnPointerUp();
        }
        if (Selectable* s = released.Get();
            s && in->PointerWentUp() && over == s && s->IsInteractable())
            s->OnClick();
    } else if (Selectable* s = pressed_.Get()) {
        s->pressed_ = over == s;  // looks pressed only while the pointer is still on it
    }
}

void UISystem::ApplyWidgetState() {
    for (Selectable* s : selectables_)
        if (Graphic* g = s->TargetGraphic())
            g->stateTint_ = MultiplyColors(g->stateTint_, s->CurrentTint());
    for (Toggle* t : toggles_)
        if (Graphic* g = t->graphic.Get(); g && !t->isOn) g->stateTint_.a = 0.0f;
}

void UISystem::Emit(DrawList2D& list) const {
    for (const Element& e : elements_) {
        Color tint = e.graphic->stateTint_;
        tint.a *= e.alpha;
        if (!(tint.a > 0.0f)) continue;
        e.graphic->Populate(list, e.placement, tint);
    }
}

void UISystem::BuildDrawList(DrawList2D& list, int windowWidth, int windowHeight) {
    const size_t vertices = list.vertices.size(), indices = list.indices.size(),
                 batches = list.batches.size();
    const uint32_t lastCount = batches ? list.batches.back().indexCount : 0;
    Collect(windowWidth, windowHeight);
    ApplyWidgetState();
    Emit(list);
    FontAtlas& font = FontAtlas::Default();
    if (!font.Overflowed()) return;
    // The glyph texture filled up mid-frame: empty it and draw the frame again from scratch.
    font.Reset();
    list.vertices.resize(vertices);
    list.indices.resize(indices);
    list.batches.resize(batches);
    if (batches) list.batches.back().indexCount = lastCount;
    Emit(list);
}

}  // namespace furrow
