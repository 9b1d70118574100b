/*
 * Feeds pointer and key events to an InputSystem registered with the test engine, steps frames and
 * reads the result through the static Input queries. Events are given between frames, by hand or
 * from a scripted timeline through the feeder, and are checked after the next frame has run. A
 * separate test needs no engine and checks the error text for malformed timelines.
 */
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "support/EngineFixture.h"

namespace furrow {
namespace {

class InputTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSystem(&input);
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the system is taken out before the base fixture tears
        // down.
        engine->RemoveSystem(&input);
        EngineTest::TearDown();
    }
    InputSystem input;
};

TEST_F(InputTest, DownAndUpHoldForOneFrameAndBothShowWhenInTheSameFrame) {
    input.PointerDown({10, 20});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(10, 20, 0));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Three events before one frame: the release of the held press, then a complete quick press.
    // The frame must report the button as both released and held.
    input.PointerUp({11, 21});
    input.PointerDown({30, 40});
    input.PointerUp({30, 40});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(0));  // held for the frame of its quick press
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));

    input.KeyDown(KeyCode::Space);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, ATimelineReplaysInGameTimeAndGlides) {
    // Shared between the feeder, which replays it each frame, and the test, which asks at the end
    // whether it has finished.
    auto script = std::make_shared<ScriptedInput>(ScriptedInput::FromText(R"({"events": [
        {"t": 0.1, "type": "down", "x": 270, "y": 480},
        {"t": 0.1, "type": "move", "x": 318, "y": 480, "over": 0.5},
        {"t": 1.0, "type": "up", "x": 318, "y": 480},
        {"t": 1.0, "type": "key", "key": "B"}]})",
                                                                           "drag.json"));
    input.SetFeeder([script](InputSystem& in) { script->Feed(in, Time::GameTimeAsDouble()); });
    // At 60 frames a second, frame 6 is t = 0.1, when the press and the start of the glide fall
    // due together; the pointer is still at 270.
    Frames(6);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 270.0f);
    // 15 frames are 0.25 s of the 0.5 s glide, so x is 270 + 48 / 2 = 294.
    Frames(15);  // halfway through the glide
    EXPECT_NEAR(Input::MousePosition().x, 294.0f, 1.0f);
    Frames(39);  // frame 60: t = 1.0
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 318.0f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
    EXPECT_TRUE(script->Finished());
}

TEST(ScriptedInputTest, BadTimelinesSayWhatIsWrongInOneLine) {
    // Each pair holds a timeline and its exact message. Events are numbered from 0, and in the
    // time order case the blame falls on the later entry, event 1.
    const std::pair<const char*, const char*> cases[] = {
        {"[]", "t.json: expected {\"events\": [...]}"},
        {R"({"events": [{"t": 1, "type": "tap", "x": 0, "y": 0}]})", "t.json: event 0: unknown type 'tap'"},
        {R"({"events": [{"t": 1, "type": "down"}]})", "t.json: event 0: a pointer event needs \"x\" and \"y\""},
        {R"({"events": [{"t": 2, "type": "up", "x": 0, "y": 0}, {"t": 1, "type": "down", "x": 0, "y": 0}]})",
         "t.json: event 1: events must be in time order"},
        {R"({"events": [{"t": 0, "type": "key", "key": "Hyper"}]})", "t.json: event 0: unknown key 'Hyper'"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            ScriptedInput::FromText(text, "t.json");
            // Reached only when the bad timeline was accepted without an error.
            ADD_FAILURE();
        } catch (const TimelineError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

}  // namespace
}  // namespace furrow
