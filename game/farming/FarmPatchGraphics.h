#pragma once
// Shows a patch as flat ground, or as a plowed bed whose colour and height follow how far the
// patch is watered. Stays as authored while the farm is locked.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/PrimitiveShape.h"
#include "engine/scene/Component.h"

namespace furrow {

template <class S>
class StructFields;
class FarmPatch;
class Material;
class MeshFilter;
class MeshRenderer;
class Model;

class FarmPatchGraphics : public Component {
public:
    struct State {
        PrimitiveShape mesh;
        Ref<Model> model;  // drawn instead of the shape when set
        Ref<Material> material;

        static void Describe(StructFields<State>& fields);
    };

    Ref<FarmPatch> farmPatch;
    Ref<MeshFilter> meshFilter;
    Ref<MeshRenderer> meshRenderer;
    State plowedState;
    State flatState;
    Color seededColor;
    Color wateredColor;
    // The flat look of a resting patch (after harvest) is tinted with this; fully transparent
    // leaves resting and empty alike.
    Color restingColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vector3 seededPosition{0.0f};
    Vector3 wateredPosition{0.0f};

    FarmPatchGraphics();
    ~FarmPatchGraphics() override;

    void UpdateGraphics();
    void LerpColorAndPosition();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Apply(const State& state);
    // None takes the tint away.
    void Tint(const Color* color);
    void ListenToHealth(bool listen);
    bool IsFarmUnlocked() const;

    bool isRegisteredToHealthChangedEvent_ = false;
    MaterialPropertyBlock propBlock_;
    // Tinting goes through the property block, but the plowed look gets its own material so
    // that nothing else drawn with it changes.
    std::unique_ptr<Material> plowedMaterial_;
};

}  // namespace furrow
