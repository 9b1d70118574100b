/*
 * Ties the UI enums and components to the text names by which they, their fields and some of their
 * methods are registered. Enums go in first, then the layout components, then the graphics and the
 * widgets that build on them. A base is registered before the types that inherit its entries, so
 * Graphic precedes Image and Text, and Selectable precedes Button, Toggle and Slider. A static
 * flag turns repeat calls into no-ops, so a caller need not know whether another has already
 * registered the types.
 */
#include "engine/ui/UiTypes.h"

#include "engine/content/FieldTraits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteFieldTraits.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace furrow {

// The flag is a plain bool with no lock around it, so calls must not overlap on several threads.
// It is set before the first registration, which means a call made while the work is still under
// way returns at once.
void RegisterUiTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // Names are paired with enumerators explicitly, so reordering the enum does not change what a
    // name means. A new enumerator needs its own pair here to have a name.
    RegisterEnum<Canvas::MatchMode>({{"Expand", Canvas::MatchMode::Expand},
                                     {"MatchWidth", Canvas::MatchMode::MatchWidth},
                                     {"MatchHeight", Canvas::MatchMode::MatchHeight}});
    RegisterEnum<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                                     {"Vertical", Image::FillMethod::Vertical},
                                     {"Radial360", Image::FillMethod::Radial360}});
    // The vertical word comes first in each name, then the horizontal one: three rows by three
    // columns give the nine pairs.
    RegisterEnum<Text::Alignment>({{"UpperLeft", Text::Alignment::UpperLeft},
                                   {"UpperCenter", Text::Alignment::UpperCenter},
                                   {"UpperRight", Text::Alignment::UpperRight},
                                   {"MiddleLeft", Text::Alignment::MiddleLeft},
                                   {"MiddleCenter", Text::Alignment::MiddleCenter},
                                   {"MiddleRight", Text::Alignment::MiddleRight},
                                   {"LowerLeft", Text::Alignment::LowerLeft},
                                   {"LowerCenter", Text::Alignment::LowerCenter},
                                   {"LowerRight", Text::Alignment::LowerRight}});
    RegisterEnum<Slider::Direction>({{"LeftToRight", Slider::Direction::LeftToRight},
                                     {"RightToLeft", Slider::Direction::RightToLeft},
                                     {"BottomToTop", Slider::Direction::BottomToTop},
                                     {"TopToBottom", Slider::Direction::TopToBottom}});

    // The strings are separate from the C++ members they point at: renaming a member leaves the
    // registered name as it was, while editing a string changes the name that data has to use.
    RegisterComponent<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchMode", &Canvas::matchMode)
        .Field("sortingOrder", &Canvas::sortingOrder);
    RegisterComponent<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    // Each of the three fields also has a setter registered as a method. A field entry points
    // straight at the data member, so a write through it does not run the setter's code.
    RegisterComponent<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Method("SetAlpha", &CanvasGroup::SetAlpha)
        .Method("SetInteractable", &CanvasGroup::SetInteractable)
        .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);

    // What Image and Text share is listed once here and reaches them through Inherit, so a new
    // common field belongs in this entry.
    RegisterComponent<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    RegisterComponent<Image>("Image")
        .Inherit<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("filled", &Image::filled)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Method("SetFillAmount", &Image::SetFillAmount)
        .Method("SetNativeSize", &Image::SetNativeSize);
    RegisterComponent<Text>("Text")
        .Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("wrap", &Text::wrap)
        .Field("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Method("SetText", &Text::SetText);

    // Common base entry for the three widgets below; each adds just its own fields and methods to
    // these.
    RegisterComponent<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Method("SetInteractable", &Selectable::SetInteractable);
    RegisterComponent<Button>("Button").Inherit<Selectable>().Field("onClick", &Button::onClick);
    // The toggle's own "graphic" is a different field from the inherited "targetGraphic", so both
    // names can be set on one toggle.
    RegisterComponent<Toggle>("Toggle")
        .Inherit<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
    RegisterComponent<Slider>("Slider")
        .Inherit<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

}  // namespace furrow
