// The pointer's geometry and the manager's choice of step, on a small world of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/tutorial/TutorialManager.h"
#include "support/EngineFixture.h"

namespace furrow::testing {
namespace {

// A step that shows its pointer and ends when told to.
class ScriptedStep : public TutorialBase {
public:
    // Counts each start of the routine, shows the pointer and then looks at finish once a frame.
    // Returning from the routine is what ends the step; it does not hide the pointer itself.
    Routine TutorialProcess() override {
        ++played;
        ShowPointer();
        while (!finish) co_await EndOfFrame();
    }
    bool finish = false;
    int played = 0;
};

// Build loads its scene at once, so the pointers below are valid when it returns, and a second
// Build replaces them. Frames have to be stepped afterwards for the steps to play.
class TutorialFrameworkTest : public EngineTest {
protected:
    // A scene with a drawer, an origin and a target, a manager and one step per helper key.
    void Build(const std::vector<std::string>& keys, bool disable = false) {
        // Helpers outlive scenes, as assets do: a second build keeps the first's.
        const size_t first = helpers.size();
        for (const std::string& key : keys) {
            // Each helper has its own allocation, so the raw pointers that steps keep stay valid
            // while the vector grows.
            auto h = std::make_unique<TutorialHelper>();
            h->key = key;
            h->pointerAreaSize = {Vector2(4.0f, 2.0f)};
            h->originOffset = Vector3(0.0f, 0.3f, 0.0f);
            h->targetOffset = Vector3(0.0f, 0.5f, 0.0f);
            // The tests find the arrow at height 2, so its height is not simply this offset of 5.
            h->arrowObjectOffset = Vector3(0.0f, 5.0f, 0.0f);
            h->areaObjectOffset = Vector3(0.0f, 0.1f, 0.0f);
            helpers.push_back(std::move(h));
        }
        // The values of first and disable are captured by copy, because the build list can keep
        // this loader after Build has returned. The helpers, steps and pointers are reached
        // through this.
        LoadScenes({{"level", [=, this](Scene& s) {
                         origin = s.CreateObject("Origin")->transform();
                         target = s.CreateObject("Target")->transform();
                         // Five units from the origin, a 3-4-5 triangle, which gives the round
                         // direction (0.8, 0, 0.6).
                         target->SetPosition(Vector3(4.0f, 0.0f, 3.0f));
                         GameObject* d = s.CreateObject("Drawer");
                         drawer = d->AddComponent<TutorialDrawer>();
                         GameObject* line = s.CreateObject("Line");
                         line->SetActive(false);
                         drawer->arrowLine = line->AddComponent<LineRenderer>();
                         GameObject* area = s.CreateObject("Area");
                         area->SetActive(false);
                         drawer->areaObject = area->AddComponent<SpriteRenderer>();
                         GameObject* arrow = s.CreateObject("Arrow");
                         arrow->SetActive(false);
                         drawer->arrowPointerObject = arrow;
                         GameObject* m = s.CreateObject("Manager");
                         // Inactive until its fields and its step list are filled. A manager that
                         // starts with no steps counts as finished and writes its flag, as the
                         // last test shows.
                         m->SetActive(false);
                         manager = m->AddComponent<TutorialManager>();
                         manager->tutorialPrefsKey = "TutorialRunning";
                         manager->tutorialDrawer = drawer;
                         manager->disable = disable;
                         // The old entries point into the scene that this load replaces.
                         steps.clear();
                         // Starts at this build's own helpers. An empty build after a build with
                         // one key has first = 1 and one helper in all, so the loop adds no step.
                         for (size_t i = first; i < helpers.size(); ++i) {
                             TutorialHelper* h = helpers[i].get();
                             auto* step = s.CreateObject("Step_" + h->key)->AddComponent<ScriptedStep>();
                             step->myHelper = h;
                             step->originTr = origin;
                             step->targestTr = {target};
                             manager->tutorialSteps.emplace_back(step);
                             steps.push_back(step);
                         }
                         m->SetActive(true);
                     }}});
    }
    // Point 0 is the target's end and point 1 the vehicle's.
    Vector3 Line(int i) const { return drawer->arrowLine->GetPosition(i); }

    std::vector<std::unique_ptr<TutorialHelper>> helpers;
    std::vector<ScriptedStep*> steps;
    Transform* origin = nullptr;
    Transform* target = nullptr;
    TutorialDrawer* drawer = nullptr;
    TutorialManager* manager = nullptr;
};

// For positions worked out in floating point; the area's size is compared exactly instead.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TutorialFrameworkTest, ThePointerRunsFromInFrontOfTheVehicleToTheTargetAndFollowsBoth) {
    Build({"a"});
    Frames(2);
    ASSERT_EQ(steps[0]->played, 1);
    EXPECT_TRUE(drawer->IsShowing());
    // The target (4, 0, 3) is 5 away: the line starts 1.3 along that way from the origin.
    ExpectNear(Line(0), Vector3(4.0f, 0.5f, 3.0f));
    // The direction is (4, 0, 3) / 5, so the start is (1.04, 0.3, 0.78), with the height from
    // originOffset.
    ExpectNear(Line(1), Vector3(1.3f * 0.8f, 0.3f, 1.3f * 0.6f));
    ExpectNear(drawer->areaObject->transform()->Position(), Vector3(4.0f, 0.1f, 3.0f));
    EXPECT_EQ(drawer->areaObject->size, Vector2(4.0f, 2.0f));
    ExpectNear(drawer->arrowPointerObject->transform()->Position(), Vector3(4.0f, 2.0f, 3.0f));
    // Standing on the target, the line shrinks to the vehicle: no direction, no NaN.
    origin->SetPosition(Vector3(4.0f, 0.0f, 3.0f));
    Frames(1);
    // The distance is zero here, so there is no length to divide by and the lead of 1.3 is
    // dropped.
    ExpectNear(Line(1), Vector3(4.0f, 0.3f, 3.0f));
    target->SetPosition(Vector3(-2.0f, 0.0f, 3.0f));
    Frames(1);
    ExpectNear(Line(0), Vector3(-2.0f, 0.5f, 3.0f));
    ExpectNear(drawer->arrowPointerObject->transform()->Position(), Vector3(-2.0f, 2.0f, 3.0f));
}

TEST_F(TutorialFrameworkTest, OneStepAtATimeInListOrderAndTheFinishedFlagAfterTheLast) {
    Build({"first", "second"});
    Frames(2);
    EXPECT_EQ(manager->CurrentStep(), steps[0]);
    EXPECT_EQ(steps[1]->played, 0);
    steps[0]->finish = true;
    Frames(2);
    // The default of -1 tells a missing key from a stored 0, which is the value a finished step
    // leaves.
    EXPECT_EQ(Prefs::GetInt("Tutorial_first", -1), 0);
    EXPECT_EQ(manager->CurrentStep(), steps[1]);
    EXPECT_FALSE(Prefs::HasKey("TutorialRunning"));
    steps[1]->finish = true;
    Frames(2);
    EXPECT_EQ(manager->CurrentStep(), nullptr);
    EXPECT_EQ(Prefs::GetInt("TutorialRunning", -1), 0);
    EXPECT_FALSE(drawer->IsShowing());
    EXPECT_EQ(steps[0]->played, 1);
}

TEST_F(TutorialFrameworkTest, SwitchedOffItPlaysNothingAndWritesNothing) {
    Build({"first"}, true);
    Frames(3);
    EXPECT_EQ(steps[0]->played, 0);
    EXPECT_FALSE(Prefs::HasKey("TutorialRunning"));
    EXPECT_FALSE(Prefs::HasKey("Tutorial_first"));
    // No steps at all: finished at the first start.
    Build({});
    Frames(2);
    // The switched-off manager left no key, so this 0 comes from the second build.
    EXPECT_EQ(Prefs::GetInt("TutorialRunning", -1), 0);
}

}  // namespace
}  // namespace furrow::testing
