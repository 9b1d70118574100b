/*
 * Pins down the order of state callbacks in two state machines that follow different rules. Probe
 * states append entries such as A.enter to the fixture's log; Build puts two of them and a machine
 * on one object, and each test drives the machine and takes the log piece by piece. The Tamarind
 * machine enters its initial state in the first frame and initialises a state once, while the
 * Velmont machine enters at creation and has no such step.
 */
#include <string>
#include <vector>

#include "game/core/TamarindStateMachine.h"
#include "game/core/VelmontStateMachine.h"
#include "support/EngineFixture.h"

namespace furrow {
namespace {

using Log = std::vector<std::string>;

class TamarindProbe : public Tamarind::FSM::State {
public:
    // The probe does not own log. It points at the fixture's vector, which Take empties but does
    // not replace, so the pointer stays valid between calls.
    TamarindProbe(Log* log, std::string name) : log_(log), name_(std::move(name)) {}

protected:
    void OnInit() override { log_->push_back(name_ + ".init"); }
    void OnEnter() override { log_->push_back(name_ + ".enter"); }
    void OnUpdate() override { log_->push_back(name_ + ".update"); }
    void OnExit() override { log_->push_back(name_ + ".exit"); }

private:
    Log* log_;
    std::string name_;
};

class TamarindMachine : public Tamarind::FSM::StateMachine<TamarindProbe> {};

class VelmontProbe : public Velmont::FSM::State {
public:
    VelmontProbe(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
    void Enter() override { log_->push_back(name_ + ".enter"); }
    void Execute() override { log_->push_back(name_ + ".execute"); }
    void Exit() override { log_->push_back(name_ + ".exit"); }

private:
    Log* log_;
    std::string name_;
};

class VelmontMachine : public Velmont::FSM::StateMachine<VelmontProbe> {};

class FsmTest : public testing::EngineTest {
public:
    // Returns what was logged since the last call. The clear is needed because the standard leaves
    // the content of a moved-from vector unspecified.
    Log Take() {
        Log out = std::move(log);
        log.clear();
        return out;
    }

    // A machine and two states on one object, with a as the initial state.
    template <class Machine, class Probe>
    void Build(Machine*& machine, Probe*& a, Probe*& b) {
        // The three pointers are filled by the time LoadScenes returns, so callers may pass them
        // in uninitialised.
        LoadScenes({{"test", [&](Scene& s) {
                         GameObject* go = s.CreateObject("Agent");
                         a = go->AddComponent<Probe>(&log, "A");
                         b = go->AddComponent<Probe>(&log, "B");
                         machine = go->AddComponent<Machine>();
                         // Has to be set inside the callback: the Velmont machine enters this
                         // state while the scene is being created.
                         machine->initialState = a;
                     }}});
    }

    Log log;
};

TEST_F(FsmTest, TamarindEntersTheInitialStateOnlyBeforeTheFirstFrame) {
    TamarindMachine* machine;
    TamarindProbe *a, *b;
    Build(machine, a, b);
    int changes = 0;
    machine->StateChangedEvent.Add(DelegateKey::Tagged(this, 1), [&] { ++changes; });

    // The machine already names a as current although nothing has been initialised or entered yet.
    EXPECT_EQ(machine->CurrentState(), a);
    EXPECT_TRUE(Take().empty());
    Frames(1);
    EXPECT_EQ(Take(), (Log{"A.init", "A.enter", "A.update"}));
    // Entering the initial state does not count as a change, so the event stays silent.
    EXPECT_EQ(changes, 0);
    Frames(1);
    EXPECT_EQ(Take(), (Log{"A.update"})) << "only the current state is stepped";
}

TEST_F(FsmTest, TamarindChangeStateExitsThenEntersAndInitsEachStateOnce) {
    TamarindMachine* machine;
    TamarindProbe *a, *b;
    Build(machine, a, b);
    int changes = 0;
    machine->StateChangedEvent.Add(DelegateKey::Tagged(this, 1), [&] { ++changes; });
    Frames(1);
    // Discards the first frame, in which A was initialised. From here on B.init is the only init
    // that can appear.
    Take();

    machine->ChangeState(b);
    machine->ChangeState(a);
    machine->ChangeState(b);
    machine->ChangeState(a);
    machine->ChangeState(b);
    // Five changes give five exits and five enters, plus the single B.init before B is first
    // entered.
    EXPECT_EQ(Take(), (Log{"A.exit", "B.init", "B.enter", "B.exit", "A.enter", "A.exit", "B.enter",
                           "B.exit", "A.enter", "A.exit", "B.enter"}));
    EXPECT_EQ(changes, 5);

    machine->ChangeState(b);
    EXPECT_EQ(Take(), (Log{"B.exit", "B.enter"})) << "the same state is left and entered again";
    // Changing to the same state raises the event like any other change.
    EXPECT_EQ(changes, 6);
    Frames(1);
    EXPECT_EQ(Take(), (Log{"B.update"}));
}

TEST_F(FsmTest, TamarindDoesNotExitADestroyedCurrentState) {
    TamarindMachine* machine;
    TamarindProbe *a, *b;
    Build(machine, a, b);
    Frames(1);
    Destroy(a);
    Frames(1);  // the destruction lands at the end of the frame; the step before it still runs
    Take();

    // a is destroyed, so the machine skips the exit side and only enters b, which gets its init
    // here because it has not been used before.
    machine->ChangeState(b);
    EXPECT_EQ(Take(), (Log{"B.init", "B.enter"}));
}

TEST_F(FsmTest, TamarindSetInitialStatePointsWithoutEntering) {
    TamarindMachine* machine;
    TamarindProbe *a, *b;
    Build(machine, a, b);
    int changes = 0;
    machine->StateChangedEvent.Add(DelegateKey::Tagged(this, 1), [&] { ++changes; });

    // Called before the first frame, so a is replaced before it was initialised or entered and
    // leaves no trace in the log.
    machine->SetInitialState(b);
    EXPECT_EQ(machine->CurrentState(), b);
    EXPECT_TRUE(Take().empty());
    Frames(1);
    EXPECT_EQ(Take(), (Log{"B.init", "B.enter", "B.update"}));
    EXPECT_EQ(changes, 0);
}

TEST_F(FsmTest, VelmontEntersAtCreationAndChangesByAssignment) {
    VelmontMachine* machine;
    VelmontProbe *a, *b;
    Build(machine, a, b);
    EXPECT_EQ(Take(), (Log{"A.enter"})) << "entered at creation, before any frame";
    Frames(1);
    EXPECT_EQ(Take(), (Log{"A.execute"}));

    machine->SetCurrentState(b);
    // Assigning the current state again is not ignored: b is left and entered once more.
    machine->SetCurrentState(b);
    EXPECT_EQ(Take(), (Log{"A.exit", "B.enter", "B.exit", "B.enter"}));
    Frames(1);
    EXPECT_EQ(Take(), (Log{"B.execute"}));

    Destroy(b);
    Frames(1);
    // Drops whatever b logged during its last frame, so that only the effect of the next
    // assignment is compared.
    Take();
    machine->SetCurrentState(a);
    EXPECT_EQ(Take(), (Log{"A.enter"})) << "a destroyed current state is not exited";
}

}  // namespace
}  // namespace furrow
