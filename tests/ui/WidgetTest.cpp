/*
 * Drives a button, a toggle and a slider with pointer events and direct calls, and checks what
 * they report and how they are drawn. Each test builds its widget below the fixture's canvas with
 * a listener that records what it hears, runs frames so that pointer events are handled, and
 * compares the record. Looks are checked through Draw, by vertex colour or by vertex count at six
 * to a quad.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace furrow {
namespace {

class WidgetTest : public testing::UiTest {
protected:
    // A 100 × 100 button centred at (270, 480).
    Button* MakeButton() {
        GameObject* go = Element("Button", nullptr, At(Vector2(270, 480)));
        go->AddComponent<Image>();
        auto* button = go->AddComponent<Button>();
        button->onClick.AddListener(DelegateKey::Tagged(this, 1), [this] { ++clicks; });
        return button;
    }
    // Raised by the button's listener and not reset by it, so a test either clears it or compares
    // running totals.
    int clicks = 0;
};

// Notes whether the click had already happened when its frame's Update ran.
class ClickWatcher : public Component {
public:
    // Overwritten in each frame, so it holds what the latest Update saw. The clicks pointer must
    // be set before a frame runs, as it is dereferenced here.
    void Update() override { seenInUpdate = *clicks; }
    const int* clicks = nullptr;
    int seenInUpdate = 0;
};

TEST_F(WidgetTest, AButtonClicksOnlyWhenPressAndReleaseLandOnItWhileInteractable) {
    // The button spans x 220 to 320 and y 430 to 530, so (400, 800) is well off it.
    const Vector2 on(270, 480), off(400, 800);
    struct Case {
        const char* name;
        Vector2 press, release;
        bool interactable, groupInteractable, sameFrame;
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", on, on, true, true, false, 1},
        {"both within one frame", on, on, true, true, true, 1},
        {"released elsewhere", on, off, true, true, false, 0},
        {"pressed elsewhere", off, on, true, true, false, 0},
        {"not interactable", on, on, false, true, false, 0},
        {"in a group that is not interactable", on, on, true, false, false, 0},
    };
    Button* button = MakeButton();
    // The group sits on the canvas object, above the button, so its case also shows that the
    // setting reaches descendants.
    auto* group = root->AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        button->interactable = c.interactable;
        group->interactable = c.groupInteractable;
        Press(c.press);
        if (!c.sameFrame) Frames(1);
        Release(c.release);
        Frames(1);
        EXPECT_EQ(clicks, c.clicks);
        // An idle frame more shows that the click is not raised twice.
        Frames(1);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(WidgetTest, APressReachesTheButtonUnderItsLabelButNotUnderSomethingOnTop) {
    Button* button = MakeButton();
    // Positions below the button count from its corner: (50, 50) is its middle, so the label lies
    // right at the tap point (270, 480) and the button must still get the press.
    Element("Label", button->gameObject(), At(Vector2(50, 50), 60))
        ->AddComponent<Text>()
        ->SetText("OK");
    auto* watcher = GameObject::Create("Watcher")->AddComponent<ClickWatcher>();
    watcher->clicks = &clicks;
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    // Had the click been raised after Update in the frame that followed the release, the watcher
    // would still hold 0.
    EXPECT_EQ(watcher->seenInUpdate, 1);  // clicks happen in the input phase

    // A later sibling of the button, so it lies on top, and a press on it has no button among its
    // parents to go to.
    Image* cover = Element("Cover", nullptr, At(Vector2(270, 480), 300))->AddComponent<Image>();
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    cover->raycastTarget = false;
    Tap({270, 480});
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, AButtonLooksPressedWhileHeldOverItAndGreyWhenOff) {
    Button* button = MakeButton();
    // The button is the only thing drawn, so vertex 0 belongs to its image.
    auto vertexColor = [this] { return Draw().vertices.at(0).color; };
    EXPECT_EQ(vertexColor(), button->normalColor);
    Press({270, 480});
    Frames(1);
    EXPECT_EQ(vertexColor(), button->pressedColor);
    // The pointer is still down but off the button, so the pressed look must go without a release.
    input.PointerMove({400, 800});
    Frames(1);
    EXPECT_EQ(vertexColor(), button->normalColor);
    Release({400, 800});
    Frames(1);
    button->interactable = false;
    EXPECT_EQ(vertexColor(), button->disabledColor);
}

TEST_F(WidgetTest, AToggleReportsOnlyChangesAndAClickFlipsIt) {
    GameObject* go = Element("Toggle", nullptr, At(Vector2(270, 480)));
    go->AddComponent<Image>();
    auto* toggle = go->AddComponent<Toggle>();
    auto* mark = Element("Mark", go, At(Vector2(50, 50), 40))->AddComponent<Image>();
    toggle->graphic = mark;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener(DelegateKey::Tagged(this, 1),
                                       [&](bool on) { seen.push_back(on); });

    toggle->SetIsOn(true);  // already on
    EXPECT_TRUE(seen.empty());
    toggle->SetIsOn(false);
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_EQ(Draw().vertices.size(), 6u);          // the mark is hidden while off
    // Invoke calls the listeners directly, past the comparison that keeps SetIsOn quiet.
    toggle->onValueChanged.Invoke(toggle->IsOn());  // raised on purpose, same value
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));

    Tap({270, 480});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Draw().vertices.size(), 12u);
}

TEST_F(WidgetTest, ASliderClampsReportsOnlyChangesAndFollowsADrag) {
    // A 400-wide track from x = 70 to 470, with a fill inside it.
    GameObject* go =
        Element("Slider", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}});
    go->AddComponent<Image>();
    auto* slider = go->AddComponent<Slider>();
    GameObject* fillArea = Element("FillArea", go, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The fill stretches between its anchors and adds no size of its own, so its width is the
    // anchor span times the 400-wide area: an anchorMax.x of 0.5 gives 200.
    slider->fillRect = Element("Fill", fillArea, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                           ->GetComponent<RectTransform>();
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> seen;
    slider->onValueChanged.AddListener(DelegateKey::Tagged(this, 1),
                                       [&](float v) { seen.push_back(v); });

    slider->SetValue(0);   // unchanged
    slider->SetValue(25);  // clamped to 10
    slider->SetValue(10);
    // Of the three calls only the second changes the value, from 0 to 25 held at 10.
    EXPECT_EQ(seen, std::vector<float>{10});
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);
    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_EQ(seen.back(), 3.0f);
    slider->SetValueWithoutNotify(5);
    EXPECT_EQ(seen.size(), 2u);

    seen.clear();
    Press({190, 480});  // three tenths along
    Frames(1);
    input.PointerMove({570, 480});  // past the end
    Frames(1);
    Release({570, 480});
    Frames(1);
    // (190 - 70) / 400 × 10 = 3, a change from the 5 set silently; x = 570 is past the end at 470
    // and is held at 10. Releasing at the same point reports nothing more.
    EXPECT_EQ(seen, (std::vector<float>{3, 10}));
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);

    slider->SetValue(5);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.5f);
    EXPECT_NEAR(slider->fillRect->ScreenRect().width, 200.0f, 1e-3f);
}

}  // namespace
}  // namespace furrow
