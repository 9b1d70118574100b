#pragma once
// Fades one material property of a renderer between two values over lerpTime, shaped by
// lerpCurve, through a pooled tweener.
//
// Every write reads the renderer's property block, sets the property and writes the block back,
// so the override stays this renderer's own and other properties in the block survive.
// Start and End are read through GetStart/GetEnd: a member named Start would collide with the
// component's before-first-frame step.
#include <optional>
#include <string>

#include "engine/math/Curve.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"

namespace furrow {

template <class T>
class MaterialPropertyLerper : public Component {
public:
    // Editor values.
    Ref<RendererComponent> myRenderer;
    float lerpTime = 1.0f;
    Curve lerpCurve;
    Delegate<> OnLerpEnds;

    virtual T GetStart() const = 0;
    virtual void SetStart(const T& value) = 0;
    virtual T GetEnd() const = 0;
    virtual void SetEnd(const T& value) = 0;
    void OnDisable() override {}
    virtual void StartLerp() = 0;
    virtual void OnLerp(T value) = 0;
    virtual void OnLErpEnd() = 0;

    // The last value written to the renderer's property, if any.
    const std::optional<T>& PropertyValue() const { return propertyValue_; }
    const std::string& PropertyName() const { return propertyName_; }

protected:
    virtual void WriteProperty(const std::string& property, const T& value) {
        propertyName_ = property;
        propertyValue_ = value;
        if (RendererComponent* renderer = myRenderer.Get()) {
            renderer->GetPropertyBlock(propertyBlock);
            SetInBlock(property, value);
            renderer->SetPropertyBlock(propertyBlock);
        }
    }
    virtual void SetInBlock(const std::string& property, const T& value) = 0;

    MaterialPropertyBlock propertyBlock;

private:
    std::string propertyName_;
    std::optional<T> propertyValue_;
};

}  // namespace furrow
