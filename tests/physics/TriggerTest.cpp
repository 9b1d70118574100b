/*
 * Checks which collider pairs raise trigger events, in which frame and on which side, by comparing
 * logs of letters with expected ones. Each table row builds a zone and a visitor, both with a
 * Probe, runs three frames, does one action and runs two more. A reaction can also change the
 * world from inside the zone's callback, in the middle of event delivery. The rows share one
 * world, so each ends by removing its objects and resetting the layer masks.
 */
#include <functional>
#include <string>
#include <vector>

#include "physics/PhysicsFixture.h"

namespace furrow {
namespace {

// Writes E / S / X for each trigger event; a '!' marks an argument other than the expected
// collider. An optional reaction runs inside the callback.
class Probe : public Component {
public:
    // Points at a local of the running test, so the probe must go before its string does:
    // destroying a partner can still write an X.
    std::string* log = nullptr;
    Collider* expected = nullptr;
    std::function<void(char)> react;

    void OnTriggerEnter(Collider* other) override { Note('E', other); }
    void OnTriggerStay(Collider* other) override { Note('S', other); }
    void OnTriggerExit(Collider* other) override { Note('X', other); }

private:
    void Note(char kind, Collider* other) {
        *log += kind;
        if (other != expected) *log += '!';
        // Comes last, so an exit raised by the reaction itself lands behind the event that caused
        // it: E, then X from the nested call, giving "EX".
        if (react) react(kind);
    }
};

Routine Wait() {
    co_await NextFrame();
}

// Picks the visitor's collider, body and layer. Static and StaticTrigger get no body. OtherLayer
// has a kinematic body, which would otherwise report, so its silence comes from the layers.
// ChildOfBody has the sphere on a child, the body and probe on the parent.
enum class Visitor {
    Dynamic,
    Kinematic,
    Static,
    KinematicTrigger,
    StaticTrigger,
    OtherLayer,
    ChildOfBody
};
// Done between two frames, outside event delivery. Disabling or deactivating raises X on the spot,
// before the '|'; a move or a Destroy shows up only in the frame after it.
enum class Action {
    None,
    MoveOut,
    DisableCollider,
    ReEnable,
    Deactivate,
    Destroy,
    DestroyZone,
    Sleep
};
// Done during event delivery, before the visitor has been told of the same event: a visitor
// switched off at the zone's E logs nothing at all.
enum class Reaction {
    None,
    DeactivateVisitor,
    DestroyVisitorNow,
    DisableZone,
    DestroyZone,
    MoveVisitorOutAndQuery
};

struct Case {
    const char* name;
    Visitor visitor;
    bool zoneHasBody;
    Action action;
    Reaction reaction;  // run by the zone at its first Enter (MoveVisitorOutAndQuery: first Stay)
    const char* zoneLog;
    const char* visitorLog;
};

// Each row: three frames with the visitor inside the zone ('.' after each frame), the action
// ('|' after it), two more frames. Exits written before the '|' came inside the action itself.
const Case kCases[] = {
    {"dynamic body reports", Visitor::Dynamic, false, Action::MoveOut, Reaction::None,
     "ES.S.S.|X..", "ES.S.S.|X.."},
    {"kinematic body reports", Visitor::Kinematic, false, Action::MoveOut, Reaction::None,
     "ES.S.S.|X..", "ES.S.S.|X.."},
    {"static collider is silent", Visitor::Static, false, Action::MoveOut, Reaction::None, "...|..",
     "...|.."},
    {"static collider vs a trigger on a body", Visitor::Static, true, Action::MoveOut,
     Reaction::None, "ES.S.S.|X..", "ES.S.S.|X.."},
    {"trigger on a body vs static trigger", Visitor::KinematicTrigger, false, Action::MoveOut,
     Reaction::None, "ES.S.S.|X..", "ES.S.S.|X.."},
    {"two triggers without a body are silent", Visitor::StaticTrigger, false, Action::MoveOut,
     Reaction::None, "...|..", "...|.."},
    {"layers kept apart are silent", Visitor::OtherLayer, false, Action::MoveOut, Reaction::None,
     "...|..", "...|.."},
    {"child collider reports to the body's object", Visitor::ChildOfBody, false, Action::MoveOut,
     Reaction::None, "ES.S.S.|X..", "ES.S.S.|X.."},
    {"stays while the body sleeps", Visitor::Dynamic, false, Action::Sleep, Reaction::None,
     "ES.S.S.|S.S.", "ES.S.S.|S.S."},
    {"disabling the collider exits at once", Visitor::Dynamic, false, Action::DisableCollider,
     Reaction::None, "ES.S.S.X|..", "ES.S.S.X|.."},
    {"re-enabling inside enters at the next step", Visitor::Dynamic, false, Action::ReEnable,
     Reaction::None, "ES.S.S.X|ES.S.", "ES.S.S.X|ES.S."},
    {"deactivating the object exits at once", Visitor::Dynamic, false, Action::Deactivate,
     Reaction::None, "ES.S.S.X|..", "ES.S.S.|.."},
    {"destroying the visitor exits when it goes", Visitor::Dynamic, false, Action::Destroy,
     Reaction::None, "ES.S.S.|SX..", "ES.S.S.|S.."},
    {"destroying the zone exits when it goes", Visitor::Kinematic, false, Action::DestroyZone,
     Reaction::None, "ES.S.S.|S..", "ES.S.S.|SX.."},
    {"deactivating the visitor in a callback", Visitor::Dynamic, false, Action::None,
     Reaction::DeactivateVisitor, "EX...|..", "...|.."},
    {"destroying the visitor now in a callback", Visitor::Dynamic, false, Action::None,
     Reaction::DestroyVisitorNow, "EX...|..", "...|.."},
    {"disabling the zone in its own callback", Visitor::Kinematic, false, Action::None,
     Reaction::DisableZone, "EX...|..", "...|.."},
    {"destroying the zone in its own callback", Visitor::Kinematic, false, Action::None,
     Reaction::DestroyZone, "ES...|..", "ESX...|.."},
    {"moving, querying and starting a routine in a callback", Visitor::Dynamic, false, Action::None,
     Reaction::MoveVisitorOutAndQuery, "ESq1.X..|..", "ES.X..|.."},
};

class TriggerTest : public testing::PhysicsTest {};

TEST_F(TriggerTest, PairsReportEnterStayAndExitAsTheyShould) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string zoneLog, visitorLog;

        GameObject* zone = Make("Zone", Vector3(0.0f));
        BoxCollider* zoneBox = AddBox(zone, Vector3(2.0f), true);
        if (c.zoneHasBody) AddBody(zone, true);
        auto* zoneProbe = zone->AddComponent<Probe>();

        const bool trigger =
            c.visitor == Visitor::KinematicTrigger || c.visitor == Visitor::StaticTrigger;
        const int layer = c.visitor == Visitor::OtherLayer ? 8 : 0;
        if (layer) Separate(0, 8);
        GameObject* visitor = Make("Visitor", Vector3(0.3f, 0.0f, 0.0f), layer);
        GameObject* part = visitor;
        if (c.visitor == Visitor::ChildOfBody) {
            part = Make("Part", Vector3(0.3f, 0.0f, 0.0f));
            part->transform()->SetParent(visitor->transform());
        }
        // A sphere at x 0.3 with radius 0.25 spans 0.05 to 0.55, well inside the zone round the
        // origin.
        SphereCollider* visitorSphere = AddSphere(part, 0.25f, trigger);
        Rigidbody* visitorBody = nullptr;
        if (c.visitor == Visitor::Dynamic) visitorBody = AddBody(visitor, false);
        if (c.visitor == Visitor::Kinematic || c.visitor == Visitor::KinematicTrigger ||
            c.visitor == Visitor::OtherLayer || c.visitor == Visitor::ChildOfBody)
            visitorBody = AddBody(visitor, true);
        auto* visitorProbe = visitor->AddComponent<Probe>();
        // Taken while both objects live; an action or reaction may destroy either one, and the
        // cleanup then asks these instead of the raw pointers.
        Ref<GameObject> zoneRef(zone), visitorRef(visitor);

        zoneProbe->log = &zoneLog;
        zoneProbe->expected = visitorSphere;
        visitorProbe->log = &visitorLog;
        visitorProbe->expected = zoneBox;
        bool reacted = false;
        zoneProbe->react = [&](char kind) {
            if (reacted) return;
            const bool onStay = c.reaction == Reaction::MoveVisitorOutAndQuery;
            if (kind != (onStay ? 'S' : 'E')) return;
            reacted = true;
            switch (c.reaction) {
                case Reaction::None:
                    break;
                case Reaction::DeactivateVisitor:
                    visitor->SetActive(false);
                    break;
                case Reaction::DestroyVisitorNow:
                    world().DestroyImmediate(visitor);
                    break;
                case Reaction::DisableZone:
                    zoneBox->SetEnabled(false);
                    break;
                case Reaction::DestroyZone:
                    // Deferred, unlike the visitor's DestroyImmediate, because this runs inside
                    // the zone's own probe, which must outlive the call. So the zone still logs S
                    // after E, and only the visitor hears the X.
                    Destroy(zone);
                    break;
                case Reaction::MoveVisitorOutAndQuery:
                    visitor->transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
                    // The query must already see the move just made. The visitor at x 10 is
                    // outside the radius of 1, so only the zone counts: q1, where a stale position
                    // would give q2.
                    zoneLog +=
                        "q" + std::to_string(Physics::OverlapSphere(Vector3(0.0f), 1.0f).size());
                    zoneProbe->StartCoroutine(Wait());
                    break;
            }
        };

        // A dot closes each frame in both logs, so "ES.S." reads as enter and stay, then a frame
        // with one stay.
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                Frames(1);
                zoneLog += '.';
                visitorLog += '.';
            }
        };
        frames(3);
        switch (c.action) {
            case Action::None:
                break;
            case Action::MoveOut:
                visitor->transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
                break;
            case Action::DisableCollider:
                visitorSphere->SetEnabled(false);
                break;
            case Action::ReEnable:
                visitorSphere->SetEnabled(false);
                // The disable has already raised X; enabling raises nothing until the next frame,
                // which logs E and S anew.
                visitorSphere->SetEnabled(true);
                break;
            case Action::Deactivate:
                // Only the zone logs the X: the visitor's own probe goes inactive with its object.
                visitor->SetActive(false);
                break;
            case Action::Destroy:
                // Takes effect during the next frame, after its stay: the zone logs "|SX..", the
                // destroyed visitor only "|S..".
                Destroy(visitor);
                break;
            case Action::DestroyZone:
                Destroy(zone);
                break;
            case Action::Sleep:
                visitorBody->Sleep();
                break;
        }
        zoneLog += '|';
        visitorLog += '|';
        frames(2);

        // Read before the cleanup, whose exits would append to the same strings.
        EXPECT_EQ(zoneLog, c.zoneLog);
        EXPECT_EQ(visitorLog, c.visitorLog);
        // Without this the stays could come from a body that had woken up.
        if (c.action == Action::Sleep) {
            EXPECT_TRUE(visitorBody->IsSleeping());
        }

        // Next row starts from an empty world.
        if (GameObject* z = zoneRef.Get()) world().DestroyImmediate(z);
        if (GameObject* v = visitorRef.Get()) world().DestroyImmediate(v);
        // Masks outlive the row, so the separation of layers 0 and 8 is undone here; with all bits
        // set no pair of layers is kept apart.
        ProjectSettings::Current().collisionMasks.fill(0xFFFFFFFFu);
        Frames(1);
        EXPECT_EQ(physics->ColliderCount(), 0);
    }
}

// Pairs that stand still are answered from the step before; a shape changed in place, with
// nothing moving and the boxes round the two still touching, must be asked again.
TEST_F(TriggerTest, AZoneReshapedWhileNothingMovesIsAskedAgain) {
    std::string zoneLog;
    GameObject* zone = Make("Zone", Vector3(0.0f));
    SphereCollider* zoneSphere = AddSphere(zone, 1.0f, true);
    auto* probe = zone->AddComponent<Probe>();
    GameObject* visitor = Make("Visitor", Vector3(0.75f, 0.75f, 0.0f));
    probe->log = &zoneLog;
    probe->expected = AddSphere(visitor, 0.1f);
    // A static visitor would be silent against a zone without a body; a kinematic one reports and
    // still stays where it is.
    AddBody(visitor, true);
    Frames(3);
    // The visitor's box spans 0.65 to 0.85 in x and y and the zone's still reaches 0.9, so a test
    // of the boxes alone would miss the parting.
    zoneSphere->SetRadius(0.9f);  // centres 1.06 apart: 1.1 touched, 1.0 does not
    Frames(2);
    zoneSphere->SetRadius(1.0f);
    Frames(1);
    EXPECT_EQ(zoneLog, "ESSSXES");  // steps fall between frames at their own rate
    // Gone while the log is still there to hear the exit.
    world().DestroyImmediate(visitor);
    world().DestroyImmediate(zone);
}

}  // namespace
}  // namespace furrow
