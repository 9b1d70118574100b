#include "engine/ui/UiTypes.h"

#include "engine/content/FieldTraits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace furrow {

void RegisterUiTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEnum<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                                     {"Vertical", Image::FillMethod::Vertical},
                                     {"Radial360", Image::FillMethod::Radial360}});
    RegisterComponent<Image>("Image")
        .Field("color", &Image::color)
        .Field("filled", &Image::filled)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("raycastTarget", &Image::raycastTarget);
    RegisterComponent<Text>("Text")
        .Field("text", &Text::text)
        .Field("color", &Text::color)
        .Field("fontSize", &Text::fontSize);
}

}  // namespace furrow
