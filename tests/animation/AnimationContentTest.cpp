/*
 * Loads animation clips and object templates from JSON through a ContentLibrary, then plays them
 * on instantiated objects to show that content drives the same playback as clips built in code.
 * Assets and templates go in first, ResolveReferences then links the "asset:" names, and only
 * after that are templates instantiated and frames run. The remaining tests feed in malformed
 * clips and a dangling reference, and check which of the two steps rejects them and which JSON
 * path the error carries.
 */
#include <nlohmann/json.hpp>

#include "animation/AnimationFixture.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiate.h"

namespace furrow::testing {
namespace {

using json = nlohmann::json;

class AnimationContentTest : public AnimationTest {
public:
    void SetUp() override {
        AnimationTest::SetUp();
        library = std::make_unique<ContentLibrary>(world());
    }
    void TearDown() override {
        // The library was built on world(), so it is released before the base fixture tears down,
        // in the reverse order of SetUp.
        library.reset();
        AnimationTest::TearDown();
    }
    std::unique_ptr<ContentLibrary> library;
};

// The events of the first clip are out of time order, and its Take event names Counter_Bounce,
// which is declared later in the same array. Counter_Bounce gives no length, so its last key has
// to supply one.
const char* kClips = R"({"assets": [
  {"type": "AnimationClip", "name": "Pickup_Deactivate", "length": 0.25,
   "tracks": [{"path": "", "property": "localScale.x", "curve": [[0, 1], [0.25, 0]]},
              {"property": "active", "curve": [[0, 1], [0.25, 1], [0.25, 0]]}],
   "events": [{"time": 0.25, "function": "OnDone", "arg": 1},
              {"time": 0.1, "function": "Note", "arg": "mid"},
              {"time": 0.2, "function": "Take", "arg": {"object": "asset:Counter_Bounce"}}]},
  {"type": "AnimationClip", "name": "Counter_Idle", "wrap": "loop", "length": 1,
   "tracks": [{"property": "localPosition.y", "curve": [[0, 1]]}]},
  {"type": "AnimationClip", "name": "Counter_Bounce",
   "tracks": [{"property": "localPosition.y", "curve": [[0, 2], [0.25, 2]]}],
   "events": [{"time": 0.25, "function": "OnHit"}]}
]})";

TEST_F(AnimationContentTest, ClipsAndComponentsLoadFromContentAndPlay) {
    library->AddAssets(json::parse(kClips), "clips.json");
    library->AddTemplate("Pickup", json::parse(R"({"name": "Pickup", "components": [
        {"type": "TestReceiver"},
        {"type": "Animation", "clip": "asset:Pickup_Deactivate", "playAutomatically": false}]})"),
                         "Pickup.json");
    library->AddTemplate("Counter", json::parse(R"({"name": "Counter", "components": [
        {"type": "TestReceiver"},
        {"type": "Animator", "defaultState": "Idle",
         "states": [{"name": "Idle", "clip": "asset:Counter_Idle"},
                    {"name": "Bounce", "clip": "asset:Counter_Bounce"}],
         "triggers": [{"name": "Animate", "state": "Bounce"}]}]})"),
                         "Counter.json");
    // Needed after both templates and all clips are in, because clip references may point forward
    // to an asset that was added later.
    library->ResolveReferences();
    EXPECT_EQ(library->GetAsset<AnimationClip>("Counter_Bounce")->Length(),
              0.25f);  // from its keys

    GameObject* pickup = Instantiate(library->FindTemplate("Pickup"));
    // Instantiated receivers start with a null log and drop their notes, so the log is attached
    // before any frame runs.
    pickup->GetComponent<Receiver>()->log = &log;
    ASSERT_TRUE(pickup->GetComponent<Animation>()->Play("Pickup_Deactivate"));
    GameObject* counter = Instantiate(library->FindTemplate("Counter"));
    counter->GetComponent<Receiver>()->log = &log;
    Frames(1);
    EXPECT_EQ(counter->transform()->LocalPosition().y, 1.0f);
    counter->GetComponent<Animator>()->SetTrigger("Animate");
    // This ends at frame 15, which is 0.25 s after the pickup started. The bounce was triggered
    // after frame 1, so it runs one frame behind and has not hit yet.
    Frames(14);
    EXPECT_FALSE(pickup->ActiveSelf());
    EXPECT_EQ(TakeEvents(), (Log{At("mid", 6), At("Take(Counter_Bounce)", 12), At("OnDone(1)", 15),
                                 At("OnDisable", 15) + " inactive"}));
    Frames(1);
    EXPECT_EQ(TakeEvents(), (Log{At("OnHit", 16)}));
    EXPECT_TRUE(counter->GetComponent<Animator>()->IsInState("Idle"));
}

TEST_F(AnimationContentTest, FaultsNameTheirPlace) {
    struct Case {
        const char* clip;
        const char* path;
    };
    // A bad value is reported at its own path, while a missing member is reported at the object
    // that lacks it: the track without a curve gives /tracks/0 and the event without a time gives
    // /events/0.
    const Case cases[] = {
        {R"({"type": "AnimationClip", "name": "A", "tracks": [{"property": "localPosition.q", "curve": [[0, 1]]}]})",
         "/tracks/0/property"},
        {R"({"type": "AnimationClip", "name": "B", "tracks": [{"property": "Nope.value", "curve": [[0, 1]]}]})",
         "/tracks/0/property"},
        {R"({"type": "AnimationClip", "name": "C", "tracks": [{"property": "active"}]})",
         "/tracks/0"},
        {R"({"type": "AnimationClip", "name": "D", "events": [{"time": 0, "function": "F", "arg": [1]}]})",
         "/events/0/arg"},
        {R"({"type": "AnimationClip", "name": "E", "events": [{"function": "F"}]})", "/events/0"},
        {R"({"type": "AnimationClip", "name": "F", "wrap": "pingpong"})", "/wrap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        try {
            library->AddAssets(json::parse(c.clip), "bad.json");
            // Without this a clip that loads without an error would pass the test unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.Path(), c.path) << e.what();
        }
    }
}

TEST_F(AnimationContentTest, AnEventObjectArgumentMustNameSomething) {
    library->AddAssets(json::parse(R"({"type": "AnimationClip", "name": "G",
        "events": [{"time": 0, "function": "Take", "arg": {"object": "asset:Nothing"}}]})"),
                       "dangling.json");
    // AddAssets accepts the clip, since the named asset could still be added later; the unknown
    // name becomes an error only here.
    EXPECT_THROW(library->ResolveReferences(), ContentError);
}

}  // namespace
}  // namespace furrow::testing
