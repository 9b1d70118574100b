/*
 * Drives a DragInput component with simulated pointer events and checks what it reports after each
 * frame. The fixture adds its own input system to the engine, and three listeners turn the
 * component's notices into texts in `events`, so a test can check their order as well as the
 * values. Pointer calls are each followed by a frame before the results are read.
 */
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/vehicle/DragInput.h"
#include "support/EngineFixture.h"

namespace furrow {
namespace {

class DragInputTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 1920);  // radius 96 px with the default multiplier
        engine->AddSystem(&input);
        drag = GameObject::Create("Drag")->AddComponent<DragInput>();
        drag->DragStarted.Add(DelegateKey::Tagged(this, 1), [this] { events.push_back("started"); });
        // The text carries the ratio at the moment of the notice, with the six decimals of
        // std::to_string, as in "dragging 0.000000".
        drag->Dragging.Add(DelegateKey::Tagged(this, 2), [this] {
            events.push_back("dragging " + std::to_string(drag->Ratio()));
        });
        drag->DragFinished.Add(DelegateKey::Tagged(this, 3), [this] { events.push_back("finished"); });
        Frames(1);
    }
    void TearDown() override {
        // The engine was given a pointer to a member of this fixture, so it must let go of it
        // before the fixture ends. The screen size is set through a static call and would
        // otherwise carry over into the next test.
        engine->RemoveSystem(&input);
        Screen::SetSize(540, 960);
        EngineTest::TearDown();
    }
    InputSystem input;
    DragInput* drag = nullptr;
    std::vector<std::string> events;
};

TEST_F(DragInputTest, OffsetGivesDirectionAndRatioAndTheAnchorFollowsBeyondTheRadius) {
    EXPECT_FLOAT_EQ(drag->Radius(), 96.0f);
    input.PointerDown({500, 500});
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "dragging 0.000000"}));
    EXPECT_EQ(drag->Direction(), Vector3(0.0f));
    // 48 px to the right of the press, half of the 96 px radius: ratio 0.5.
    input.PointerMove({548, 500});
    Frames(1);
    EXPECT_EQ(drag->Direction(), Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(drag->Ratio(), 0.5f);
    // 200 px from the anchor at (500, 500), so the ratio stops at 1 and the anchor is pulled along
    // to 96 px behind the pointer. Screen y comes out as z in the direction.
    input.PointerMove({500, 700});
    Frames(1);
    EXPECT_NEAR(drag->Direction().z, 1.0f, 1e-6f);
    EXPECT_NEAR(drag->Direction().x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(drag->Ratio(), 1.0f);
    EXPECT_NEAR(Distance(drag->InitialMousePos(), drag->MousePos()), 96.0f, 1e-3f);
    input.PointerUp({500, 700});
    Frames(1);
    EXPECT_EQ(events.back(), "finished");
    EXPECT_EQ(drag->Direction(), Vector3(0.0f));
    EXPECT_EQ(drag->Ratio(), 0.0f);
}

TEST_F(DragInputTest, APressOverUiStartsNothingButAReleaseOverUiStillFinishes) {
    // Captured by reference, so each later assignment changes the answer the input system gets.
    bool overUi = true;
    input.SetPointerOverUiTest([&] { return overUi; });
    input.PointerDown({100, 100});
    Frames(1);
    EXPECT_TRUE(events.empty());
    input.PointerUp({100, 100});
    Frames(1);
    overUi = false;
    input.PointerDown({100, 100});
    Frames(1);
    overUi = true;  // the drag continues over a button
    input.PointerMove({120, 100});
    Frames(1);
    input.PointerUp({120, 100});
    Frames(1);
    // The first entry being "started" also shows that the refused press and its release raised
    // nothing before it.
    EXPECT_EQ(events.front(), "started");
    EXPECT_EQ(events.back(), "finished");
}

TEST_F(DragInputTest, TheProviderFindsOrCreatesTheLiveInput) {
    DragInputProvider provider;
    EXPECT_EQ(provider.GetDragInput(), drag);
    Destroy(drag->gameObject());
    Frames(1);
    DragInput* created = provider.GetDragInput();
    ASSERT_NE(created, nullptr);
    // The fixture's object is called "Drag", so this name tells the newly created one from it.
    EXPECT_EQ(created->gameObject()->Name(), "DragInput");
}

}  // namespace
}  // namespace furrow
