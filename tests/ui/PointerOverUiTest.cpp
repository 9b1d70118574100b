/*
 * Checks when the pointer counts as being over the UI, the test game code uses to ignore presses
 * meant for a button. The first test changes one property of an image, its group or its canvas and
 * reads the answer after a frame. The second clicks a button that hides itself and has a probe
 * component ask during Update. Pointer input is queued first and takes effect when a frame runs.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace furrow {
namespace {

class PointerOverUiTest : public testing::UiTest {};

// Reads the test as game code does, in Update.
class OverUiProbe : public Component {
public:
    void Update() override {
        // Sampled just on the frame of the press, and both ways of asking must say yes.
        if (Input::GetMouseButtonDown(0))
            pressOverUi = EventSystem::IsPointerOverGameObject() && Input::IsPointerOverUi();
    }
    // Keeps the answer from the press, so the test can read it after the frame has ended.
    bool pressOverUi = false;
};

TEST_F(PointerOverUiTest, OnlyRaycastTargetsOfActiveCanvasesThatNoGroupLetsThroughCount) {
    struct Case {
        const char* name;
        // Applied after the image, group and canvas are set up but before the frame that reads the
        // pointer.
        void (*change)(Image&, CanvasGroup&, Canvas&);
        bool over;
    };
    const Case cases[] = {
        {"a raycast target", [](Image&, CanvasGroup&, Canvas&) {}, true},
        {"not a raycast target", [](Image& i, CanvasGroup&, Canvas&) { i.raycastTarget = false; },
         false},
        {"inside a group that does not block",
         [](Image&, CanvasGroup& g, Canvas&) { g.blocksRaycasts = false; }, false},
        {"inside a transparent group that blocks",
         [](Image&, CanvasGroup& g, Canvas&) { g.alpha = 0; }, true},
        {"its object inactive",
         [](Image& i, CanvasGroup&, Canvas&) { i.gameObject()->SetActive(false); }, false},
        {"the image disabled", [](Image& i, CanvasGroup&, Canvas&) { i.SetEnabled(false); }, false},
        {"the canvas disabled", [](Image&, CanvasGroup&, Canvas& c) { c.SetEnabled(false); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel fills the canvas but carries no image, so it can supply the group without
        // being a target itself.
        GameObject* panel =
            Element("Panel", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        auto* group = panel->AddComponent<CanvasGroup>();
        auto* image = Element("Image", panel, At(Vector2(100, 100)))->AddComponent<Image>();
        c.change(*image, *group, *canvas);
        input.PointerMove({100, 100});
        Frames(1);
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.over);
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(0), c.over);
        EXPECT_EQ(Input::IsPointerOverUi(), c.over);
        // This point is still inside the panel but off the image, so the answer must be no in
        // every case.
        input.PointerMove({300, 300});
        Frames(1);
        EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
        // The canvas is shared by all cases and the last one disables it. The panel is destroyed
        // at once so that its image cannot lie under the next case's pointer.
        canvas->SetEnabled(true);
        world().DestroyImmediate(panel);
    }
}

TEST_F(PointerOverUiTest, APressOnAButtonIsOverUiInItsOwnFrameEvenIfTheClickHidesTheButton) {
    GameObject* go = Element("Button", nullptr, At(Vector2(270, 480)));
    // The image gives the button an area that the pointer can hit.
    go->AddComponent<Image>();
    go->AddComponent<Button>()->onClick.AddListener(DelegateKey::Tagged(this, 1),
                                                    [go] { go->SetActive(false); });
    auto* probe = GameObject::Create("Probe")->AddComponent<OverUiProbe>();
    // Press and release both come before the frame, so the click hides the button in the very
    // frame in which the probe sees the press.
    Press({270, 480});
    Release({270, 480});
    Frames(1);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_TRUE(probe->pressOverUi);
    // The pointer has not moved, but one frame later the hidden button no longer counts.
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

}  // namespace
}  // namespace furrow
