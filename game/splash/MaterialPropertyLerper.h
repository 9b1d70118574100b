#pragma once
// Fades one material property of a renderer between two values over lerpTime, shaped by
// lerpCurve, through a pooled tweener.
//
// Renderer seam: the renderer (`myRenderer`, with a material property block read from it and
// written back on every change) is not there yet. Until it is, every write lands in
// WriteProperty, which keeps the last value written; the renderer side replaces its body with
// "read the block, set the property, write the block back" and nothing else here changes.
// Start and End are read through GetStart/GetEnd: a member named Start would collide with the
// component's before-first-frame step.
#include <optional>
#include <string>

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"

namespace furrow {

template <class T>
class MaterialPropertyLerper : public Component {
public:
    // Editor values.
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
    }

private:
    std::string propertyName_;
    std::optional<T> propertyValue_;
};

}  // namespace furrow
