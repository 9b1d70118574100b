/*
 * Builds UI from JSON and checks that it carries the values and the behaviour written there. A
 * template is added to the ContentLibrary, ResolveReferences then ties the paths in it to
 * components, and Instantiate makes the copy that the first test taps and presses. SetUp must
 * register the types before a template is added, because the JSON names them by string. The second
 * test reads the template itself and checks that an unknown sprite name is refused while loading.
 */
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTypes.h"

namespace furrow {
namespace {

// References are written as a path from the template's root, a colon and a component type, as in
// Hud/Sound:Toggle. Mute names Sound before Sound is declared, so references can be tied up only
// once the whole tree exists. The onClick entry passes its fixed arg; the slider's entry has none
// and hands on the slider's value. The reference resolution equals the 540 × 960 screen, so
// positions here are also screen pixels.
const char* kHud = R"({"name": "Hud",
  "components": [{"type": "Canvas", "referenceResolution": [540, 960], "matchMode": "Expand",
                  "sortingOrder": 2}],
  "children": [
    {"name": "Mute", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5],
       "anchoredPosition": [100, 100], "sizeDelta": [80, 80]},
      {"type": "Image", "sprite": "soundOn"},
      {"type": "Button",
       "onClick": [{"target": "Hud/Sound:Toggle", "method": "SetIsOn", "arg": false}]}]},
    {"name": "Sound", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
       "anchoredPosition": [300, 100], "sizeDelta": [80, 80]},
      {"type": "Image", "sprite": "panel", "pixelsPerUnitMultiplier": 2},
      {"type": "Toggle", "isOn": true, "graphic": "Hud/Sound/Mark:Image", "interactable": true,
       "pressedColor": "#808080"}],
     "children": [{"name": "Mark", "components": [
       {"type": "Image", "sprite": "check", "raycastTarget": false}]}]},
    {"name": "Volume", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
       "anchoredPosition": [270, 300], "sizeDelta": [400, 40]},
      {"type": "Image"},
      {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5, "wholeNumbers": false,
       "direction": "LeftToRight", "fillRect": "Hud/Volume/Fill:RectTransform",
       "onValueChanged": [{"target": "Hud/Level:Image", "method": "SetFillAmount"}]}],
     "children": [{"name": "Fill", "components": [
       {"type": "RectTransform", "sizeDelta": [0, 0]}, {"type": "Image", "color": "#44AA44"}]}]},
    {"name": "Level", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
       "sizeDelta": [0, 30]},
      {"type": "Image", "filled": true, "fillMethod": "Horizontal", "fillAmount": 0}]},
    {"name": "Group", "components": [
      {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false}],
     "children": [{"name": "Label", "components": [
       {"type": "Text", "text": "1.2K", "fontSize": 40, "alignment": "UpperLeft",
        "lineSpacing": 1.2, "wrap": true, "outline": true, "outlineColor": "#000000",
        "outlineWidth": 3, "color": "#FFEE00", "raycastTarget": false}]}]}
  ]})";

class UiContentTest : public testing::UiTest {
protected:
    // The base SetUp comes first because the library is built on the world it provides. This runs
    // before each test, so both registrations have to bear being repeated within one process.
    void SetUp() override {
        UiTest::SetUp();
        RegisterEngineTypes();
        RegisterUiTypes();
        library = std::make_unique<ContentLibrary>(world());
    }
    // The library was given the world, so it is destroyed before the base class takes the engine
    // down.
    void TearDown() override {
        library.reset();
        UiTest::TearDown();
    }
    std::unique_ptr<ContentLibrary> library;
};

TEST_F(UiContentTest, AHudFromContentIsWiredAndWorks) {
    GameObject* prototype = library->AddTemplate("Hud", nlohmann::json::parse(kHud), "hud.json");
    library->ResolveReferences();
    GameObject* hud = Instantiate(prototype);
    Transform* t = hud->transform();

    const auto* label = t->Find("Group/Label")->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "1.2K");
    EXPECT_EQ(label->alignment, Text::Alignment::UpperLeft);
    EXPECT_TRUE(label->outline && label->wrap && !label->raycastTarget);
    EXPECT_FLOAT_EQ(label->outlineWidth, 3.0f);
    const auto* group = t->Find("Group")->GetComponent<CanvasGroup>();
    EXPECT_TRUE(group->alpha == 0.5f && !group->interactable && !group->blocksRaycasts);
    auto* toggle = t->Find("Sound")->GetComponent<Toggle>();
    // The mark is looked up below the copy, so this shows that the copy's reference leads to its
    // own child and not back into the template.
    EXPECT_EQ(toggle->graphic.Get(), t->Find("Sound/Mark")->GetComponent<Image>());
    // 0x80 is 128, and a colour written without alpha is opaque.
    EXPECT_EQ(toggle->pressedColor, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));

    Tap({100, 100});  // the mute button switches the sound toggle off
    EXPECT_FALSE(toggle->IsOn());
    // Volume is 400 wide around x = 270, so it starts at 70 and (170 - 70) / 400 = 0.25. That
    // value reaches Level through onValueChanged and makes the fill 0.25 × 400 = 100 wide.
    Press({170, 300});  // a quarter along the volume slider
    Frames(1);
    Release({170, 300});
    Frames(1);
    EXPECT_FLOAT_EQ(t->Find("Level")->GetComponent<Image>()->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(t->Find("Volume/Fill")->GetComponent<RectTransform>()->ScreenRect().width,
                    100.0f);
}

TEST_F(UiContentTest, ContentNamesSpritesByName) {
    const char* json = R"({"name": "Icon", "components": [
        {"type": "Image", "sprite": "gear", "color": "#FF0000", "filled": true,
         "fillMethod": "Radial360", "fillAmount": 0.25, "fillOrigin": 2, "fillClockwise": false,
         "preserveAspect": true, "raycastTarget": false}]})";
    GameObject* icon = library->AddTemplate("Icon", nlohmann::json::parse(json), "icon.json");
    library->ResolveReferences();
    const Image* image = icon->GetComponent<Image>();
    EXPECT_EQ(image->sprite, SpriteLibrary::Instance().Get("gear"));
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(image->fillMethod, Image::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    EXPECT_EQ(image->fillOrigin, 2);
    EXPECT_FALSE(image->fillClockwise);
    EXPECT_TRUE(image->preserveAspect);
    EXPECT_FALSE(image->raycastTarget);

    // FAIL is reached only if nothing is thrown. The name is one letter away from the real gear,
    // so a loose match would be caught, and the message must quote it.
    try {
        library->AddTemplate(
            "Bad",
            nlohmann::json::parse(
                R"({"name": "Bad", "components": [{"type": "Image", "sprite": "gears"}]})"),
            "bad.json");
        FAIL() << "an unknown sprite must be refused";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown sprite 'gears'"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace furrow
