/*
 * Checks when component hooks run by having probes write one line per hook into a shared log and
 * comparing that log with the exact expected order. A test builds a scene in code, loads it, steps
 * frames or switches objects, then takes the log, which also empties it for the next check.
 * Reactions attached to a probe let a test change the scene from inside a running hook. Other
 * tests check handles to destroyed objects, errors thrown by hooks and the switch from one scene
 * to the next.
 */
#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace furrow {
namespace {

using Log = std::vector<std::string>;

// Writes "<object>.<hook>" for every hook; optional reactions run inside hooks.
class Probe : public Component {
public:
    // The probe does not own the log, which must outlive every hook that may still run.
    Probe(Log* log, int order = 0) : log_(log), order_(order) {}
    int ExecutionOrder() const override { return order_; }

    std::function<void(Probe&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

    void Awake() override { Hook("Awake", onAwake); }
    void OnEnable() override { Hook("OnEnable", onEnable); }
    void Start() override { Hook("Start", onStart); }
    void Update() override { Hook("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate"); }
    // Records the state seen from inside the hook. "(active)" means that only the component was
    // switched off while its object stayed active; "(self off)" means that the object's own flag
    // is off. A child disabled through its parent gets neither mark.
    void OnDisable() override {
        Note(std::string("OnDisable") + (gameObject()->ActiveInHierarchy() ? "(active)" : "") +
             (gameObject()->ActiveSelf() ? "" : "(self off)"));
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override { Hook("OnDestroy", onDestroy); }

private:
    void Note(const std::string& hook) { log_->push_back(gameObject()->Name() + "." + hook); }
    // The line is written before the reaction runs, so whatever the reaction causes appears after
    // it in the log, and a reaction that throws still leaves its hook's line.
    void Hook(const char* name, const std::function<void(Probe&)>& reaction) {
        Note(name);
        if (reaction) reaction(*this);
    }
    Log* log_;
    int order_;
};

class LifecycleTest : public testing::EngineTest {
public:
    // The object takes ownership of the probe; the returned pointer is only for attaching
    // reactions or switching it, and dangles once the object is destroyed.
    Probe* Add(GameObject* go, int order = 0) {
        return static_cast<Probe*>(go->AddComponent(std::make_unique<Probe>(&log, order)));
    }
    // Builds a scene in code and loads it; the build function may keep pointers.
    void Load(std::function<void(Scene&)> build) { LoadScenes({{"test", std::move(build)}}); }
    // A moved-from vector has no guaranteed content, so it is cleared before it is used again.
    Log Take() {
        Log out = std::move(log);
        log.clear();
        return out;
    }
    Log log;
};

TEST_F(LifecycleTest, SceneLoadPairsAwakeWithEnableInExecutionOrderThenStartsNextFrame) {
    Load([&](Scene& s) {
        // The orders 0, -3000, 5, 0 give B, A, D, C: lower numbers go first, and A and D, which
        // are equal, keep the order of creation.
        Add(s.CreateObject("A"), 0);
        Add(s.CreateObject("B"), -3000);
        Add(s.CreateObject("C"), 5);
        Add(s.CreateObject("D"), 0);
    });
    EXPECT_EQ(Take(), (Log{"B.Awake", "B.OnEnable", "A.Awake", "A.OnEnable", "D.Awake", "D.OnEnable",
                           "C.Awake", "C.OnEnable"}));
    // Each step passes over all the probes before the next begins: every Start, then every Update,
    // then every LateUpdate.
    Frames(1);
    EXPECT_EQ(Take(), (Log{"B.Start", "A.Start", "D.Start", "C.Start", "B.Update", "A.Update", "D.Update",
                           "C.Update", "B.LateUpdate", "A.LateUpdate", "D.LateUpdate", "C.LateUpdate"}));
}

// One row of the cascade table: act is run on a fresh parent and child, and expected is the whole
// log it must produce. The test is passed in so that an act can step frames or add its own lines.
struct CascadeCase {
    const char* name;
    std::function<void(LifecycleTest&, GameObject* parent, GameObject* child)> act;
    Log expected;
};

TEST_F(LifecycleTest, ActivityCascades) {
    // Each case starts from a live parent P with one child C, both with a probe, after frame 1.
    std::vector<CascadeCase> cases = {
        {"deactivating the parent disables both; the child reads inactive with its own flag on",
         [](LifecycleTest&, GameObject* p, GameObject*) { p->SetActive(false); },
         {"P.OnDisable(self off)", "C.OnDisable"}},
        {"setting the current value does nothing",
         [](LifecycleTest&, GameObject* p, GameObject*) { p->SetActive(true); }, {}},
        {"a child turned off under an inactive parent gets no second disable",
         [](LifecycleTest&, GameObject* p, GameObject* c) {
             p->SetActive(false);
             c->SetActive(false);
         },
         {"P.OnDisable(self off)", "C.OnDisable"}},
        {"a child that turns itself off inside its disable hook gets it once",
         [](LifecycleTest& t, GameObject* p, GameObject* c) {
             // The child's line has no "(self off)" because it is written before this reaction
             // clears the flag. Clearing it inside the hook must not start a second disable.
             c->GetComponent<Probe>()->onDisable = [](Probe& self) { self.gameObject()->SetActive(false); };
             p->SetActive(false);
             t.log.push_back(std::string("child self ") + (c->ActiveSelf() ? "on" : "off"));
         },
         {"P.OnDisable(self off)", "C.OnDisable", "child self off"}},
        {"re-activation enables again without a second Awake",
         [](LifecycleTest&, GameObject* p, GameObject*) {
             p->SetActive(false);
             p->SetActive(true);
         },
         {"P.OnDisable(self off)", "C.OnDisable", "P.OnEnable", "C.OnEnable"}},
        {"moving the child under an inactive object disables it",
         [](LifecycleTest&, GameObject*, GameObject* c) {
             GameObject* off = GameObject::Create("Off");
             off->SetActive(false);
             c->transform()->SetParent(off->transform());
         },
         {"C.OnDisable"}},
        {"disabling the component only runs its disable hook",
         [](LifecycleTest&, GameObject*, GameObject* c) { c->GetComponent<Probe>()->SetEnabled(false); },
         {"C.OnDisable(active)"}},
        {"destroy is deferred to the end of the frame, children destroyed before parents",
         [](LifecycleTest& t, GameObject* p, GameObject*) {
             // Both objects still get the whole frame's updates. At its end the disables go parent
             // first and the destroys child first; the disable lines are unmarked, so the objects
             // read inactive while their own flags are still on.
             Destroy(p);
             t.log.push_back("after Destroy");
             t.Frames(1);
         },
         {"after Destroy", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "P.OnDisable",
          "C.OnDisable", "C.OnDestroy", "P.OnDestroy"}},
        {"a hook that destroys something else mid-cascade is safe",
         [](LifecycleTest&, GameObject* p, GameObject* c) {
             // Destroy is deferred, so the child is still there when the cascade reaches it and
             // gets its disable. No frame follows within the case, so no OnDestroy is expected.
             p->GetComponent<Probe>()->onDisable = [c](Probe&) { Destroy(c); };
             p->SetActive(false);
         },
         {"P.OnDisable(self off)", "C.OnDisable"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        GameObject *parent = nullptr, *child = nullptr;
        Load([&](Scene& s) {
            parent = s.CreateObject("P");
            child = s.CreateObject("C");
            child->transform()->SetParent(parent->transform());
            Add(parent);
            Add(child);
        });
        Frames(1);
        // Drops the lines from loading and the first frame, so that the comparison sees only what
        // act causes.
        Take();
        tc.act(*this, parent, child);
        EXPECT_EQ(Take(), tc.expected);
    }
}

TEST_F(LifecycleTest, ObjectInactiveAtLoadGetsHooksOnlyWhenActivated) {
    GameObject* sleeper = nullptr;
    Load([&](Scene& s) {
        sleeper = s.CreateObject("S");
        Add(sleeper);
        // The probe was added while the object was still active, yet no hook has run: hooks wait
        // until the build function is done, and by then the object is off.
        sleeper->SetActive(false);
    });
    Frames(2);
    EXPECT_TRUE(Take().empty());
    sleeper->SetActive(true);
    EXPECT_EQ(Take(), (Log{"S.Awake", "S.OnEnable"}));  // inside the call
    Frames(1);
    EXPECT_EQ(Take(), (Log{"S.Start", "S.Update", "S.LateUpdate"}));
}

TEST_F(LifecycleTest, NeverActiveComponentGetsNoHooksEvenWhenDestroyed) {
    GameObject* go = nullptr;
    Load([&](Scene& s) {
        go = s.CreateObject("N");
        go->SetActive(false);
        Add(go);
    });
    // The probe never had its Awake, so neither OnDisable nor OnDestroy is owed to it.
    Destroy(go);
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ComponentCreatedDuringFrameStartsNextFrame) {
    GameObject* spawner = nullptr;
    Load([&](Scene& s) {
        spawner = s.CreateObject("Spawner");
        // The flag lives inside the stored lambda, which must be mutable to change it, and limits
        // the spawning to one object.
        Add(spawner)->onUpdate = [this, spawned = false](Probe&) mutable {
            if (spawned) return;
            spawned = true;
            Add(GameObject::Create("New"));
        };
    });
    Frames(1);
    // Awake and OnEnable of the new object run inside the spawner's Update, but it gets no Start,
    // Update or LateUpdate in this frame.
    EXPECT_EQ(Take(), (Log{"Spawner.Awake", "Spawner.OnEnable", "Spawner.Start", "Spawner.Update",
                           "New.Awake", "New.OnEnable", "Spawner.LateUpdate"}));
    Frames(1);
    Log second = Take();
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[0], "New.Start");
}

// The step lists hold only enabled components; one switched on during a pass still runs in it
// when its place comes later, and not when its place has passed.
TEST_F(LifecycleTest, ComponentsSwitchedDuringAPassKeepTheirPlaceInIt) {
    Probe *a = nullptr, *b = nullptr, *c = nullptr;
    Load([&](Scene& s) {
        a = Add(s.CreateObject("A"), 0);
        b = Add(s.CreateObject("B"), 1);
        c = Add(s.CreateObject("C"), 2);
    });
    Frames(1);
    // Start from A alone in the step lists; B and C have already had their Start, so none appears
    // below.
    b->SetEnabled(false);
    c->SetEnabled(false);
    Take();
    bool once = false;
    a->onUpdate = [&](Probe&) {
        if (once) return;
        once = true;
        c->SetEnabled(true);  // later in the pass: runs in it
    };
    // B has order 1 and C order 2, so B's place in the Update pass is gone when C runs. The
    // LateUpdate pass has not begun yet, and B does run in that.
    c->onUpdate = [&](Probe&) { b->SetEnabled(true); };  // passed already: next pass
    Frames(1);
    EXPECT_EQ(Take(), (Log{"A.Update", "C.OnEnable", "C.Update", "B.OnEnable", "A.LateUpdate",
                           "B.LateUpdate", "C.LateUpdate"}));
    // The opposite case: B has already had its Update when C switches it off, so it loses only its
    // LateUpdate.
    c->onUpdate = [&](Probe&) { b->SetEnabled(false); };
    Frames(1);
    EXPECT_EQ(Take(), (Log{"A.Update", "B.Update", "C.Update", "B.OnDisable(active)", "A.LateUpdate",
                           "C.LateUpdate"}));
}

TEST_F(LifecycleTest, HandlesReadDeadAfterDestructionAndThrowOnUse) {
    Ref<Probe> probe;
    Ref<GameObject> object;
    Load([&](Scene& s) {
        object = s.CreateObject("X");
        probe = Add(object.Get());
    });
    Destroy(object.Get());
    EXPECT_TRUE(probe);  // deferred
    Frames(1);
    EXPECT_FALSE(probe);
    EXPECT_TRUE(probe == nullptr);
    // Using a dead handle throws instead of reaching freed memory, so a test for life must come
    // before any use.
    EXPECT_THROW(probe->Enabled(), DeadHandleError);
}

TEST_F(LifecycleTest, ErrorEscapingAHookIsReportedAndTheFrameGoesOn) {
    Load([&](Scene& s) {
        // Bad is created first with the same order as Good, so its error comes before Good's turn
        // in the pass.
        Add(s.CreateObject("Bad"))->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
        Add(s.CreateObject("Good"));
    });
    furrow::log::Capture capture;
    Frames(1);
    EXPECT_TRUE(capture.Contains("boom"));
    Log got = Take();
    EXPECT_NE(std::find(got.begin(), got.end(), "Good.Update"), got.end());
}

TEST_F(LifecycleTest, SceneSwitchTearsDownTheOldSceneBeforeTheNewOneStarts) {
    Ref<GameObject> kept;
    world().SetBuildList({{"one",
                           [&](Scene& s) {
                               Add(s.CreateObject("Old"));
                               GameObject* k = s.CreateObject("Kept");
                               Add(k);
                               kept = k;
                           }},
                          {"two", [&](Scene& s) { Add(s.CreateObject("New")); }}});
    world().LoadSceneNow(0);
    // Takes the object out of scene "one", so that the switch below does not destroy it.
    DontDestroyOnLoad(kept.Get());
    Frames(1);
    Take();
    // Only asks for the switch; it takes place during the next frame.
    world().LoadScene(1);
    EXPECT_EQ(world().ActiveScene()->Name(), "one");  // not inside the caller
    Frames(1);
    Log got = Take();
    // The old scene's last updates come first in this frame, so only the final four lines are
    // compared: the old object must be destroyed before the new one wakes.
    Log tail(got.end() - 4, got.end());
    EXPECT_EQ(tail, (Log{"Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable"}));
    EXPECT_EQ(world().ActiveScene()->Name(), "two");
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace furrow
