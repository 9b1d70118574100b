#pragma once
// Fades the renderer's "_Color" from start to end on StartLerp; a second StartLerp while a
// fade runs is ignored. Enabling shows start; disabling cancels the fade and drops every
// OnLerpEnds listener.
#include "engine/math/Color.h"
#include "game/splash/MaterialPropertyLerper.h"

namespace furrow {

class Tweener_Color;

class MaterialPropertyLerper_Color : public MaterialPropertyLerper<Color> {
public:
    static constexpr const char* kColorProperty = "_Color";

    // Editor values.
    Color start = Color::White();
    Color end = Color::White();
    Ref<Tweener_Color> tweener_ColorPrefab;

    Color GetStart() const override { return start; }
    void SetStart(const Color& value) override { start = value; }
    Color GetEnd() const override { return end; }
    void SetEnd(const Color& value) override { end = value; }

    void OnEnable() override;
    void OnDisable() override;
    void StartLerp() override;
    void OnLerp(Color value) override;
    void OnLErpEnd() override;

    Tweener_Color* RunningTweener() const { return tweener_ColorObject.Get(); }

protected:
    void SetInBlock(const std::string& property, const Color& value) override {
        propertyBlock.SetColor(property, value);
    }

private:
    Ref<Tweener_Color> tweener_ColorObject;
};

}  // namespace furrow
