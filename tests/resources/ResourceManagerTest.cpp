/*
 * Drives resource managers through additions, removals, restarts and a hard kill, and compares
 * their packs with the JSON text kept in Prefs. A manager loads in the first frame after it is
 * made, so the storage tests run a frame before they rely on it, or add packs earlier to see what
 * the load does to them. From then on a saving manager writes its changes straight to the store,
 * and the next frame commits them to the save folder. The remaining tests cover GUID text and a
 * trigger that passes carriers on to wired events.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/content/FieldTraits.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/resources/ActionTrigger.h"
#include "game/resources/GuidComponent.h"
#include "resources/ResourceFixture.h"
#include "storage/StoreTestUtil.h"

namespace furrow::testing {
namespace {

// The order of a manager's notices, as text.
struct Recorder {
    // Both handlers capture this recorder's address, so it must stay in place for as long as the
    // manager can send notices. The tags 0 and 1 give the two handlers different keys.
    explicit Recorder(ResourceManager* m) : manager(m) {
        // This notice brings no packs with it, so the text is read from the manager at that moment
        // and shows the states in between as well.
        m->ResourcesUpdated.Add(DelegateKey::Tagged(this, 0), [this] {
            log.push_back("updated " + ResourceTest::Packs(*manager));
        });
        m->ResourceAdded.Add(DelegateKey::Tagged(this, 1), [this](ResourcePack* p, Vector3 at) {
            log.push_back("added " + p->GetResourceInfo()->id + "x" + std::to_string(p->count) + " at " +
                          std::to_string(static_cast<int>(at.x)));
        });
    }
    ResourceManager* manager;
    std::vector<std::string> log;
};

TEST_F(ResourceTest, AddAndRemoveKeepOnePackPerKindInArrivalOrderWithTheirNotices) {
    ResourceManager* m = Manager("v", /*save=*/false);
    Frames(1);
    Recorder r(m);
    m->AddResource(&a, 5, Vector3(7, 0, 0), false);
    // A new kind is told in three steps: its pack appears with a count of 0, the added notice
    // brings the 5 and the place, and a second update shows the full count.
    EXPECT_EQ(r.log, (std::vector<std::string>{"updated Ax0", "added Ax5 at 7", "updated Ax5"}));
    // Holds the pack itself, not a copy of its count, so the later addition shows through it: 5 +
    // 2 = 7.
    const ResourcePackPtr held = m->Resources()[0];
    m->AddResource(&b, 0);  // a pack of none stays until a removal
    m->AddResource(&a, 2, true);
    EXPECT_EQ(held->count, 7) << "a pack read earlier sees later counts";
    EXPECT_EQ(Packs(*m), "Ax7 Bx0");
    // Asking for 0 is met even by a kind that was never added.
    EXPECT_TRUE(m->HasResource(&c, 0));
    EXPECT_FALSE(m->HasResource(&a, 8));

    r.log.clear();
    m->RemoveResource(&c, 1);  // not held: nothing, no notice
    // Removing 10 of 7 does not leave a negative count: the pack goes, with a single notice.
    m->RemoveResource(&a, 10);
    EXPECT_EQ(r.log, (std::vector<std::string>{"updated Bx0"}));
    EXPECT_EQ(m->GetResourceCount(&a), 0);
    // Even a removal of 0 drops a pack whose count is 0.
    m->RemoveResource(&b, 0);
    EXPECT_EQ(Packs(*m), "");
}

// Every change is in the store at once, so a start after a crash finds it; a restart brings
// the packs back in their order, and unknown kinds drop out.
TEST_F(ResourceTest, EveryChangeIsStoredAsCompactJsonAndComesBackAfterARestart) {
    test::TempDir dir;
    Restart(dir.Path());
    ResourceManager* m = Manager();
    Frames(1);
    m->AddResource(&b, 3);
    // No frame has run since the addition, so the text can only come from the addition itself.
    EXPECT_EQ(Prefs::GetString("resources_vehicle"), R"({"list":[{"id":"B","count":3}]})");
    m->AddResource(&a, 4);
    // B drops from 3 to 2 and keeps its place ahead of A, because it arrived first.
    m->RemoveResource(&b, 1);
    EXPECT_EQ(Prefs::GetString("resources_vehicle"),
              R"({"list":[{"id":"B","count":2},{"id":"A","count":4}]})");
    Frames(1);  // the frame's commit

    // The old engine is destroyed here, so m must not be used any more; what comes back was read
    // from the folder.
    Restart(dir.Path());
    Prefs::SetString("resources_other", R"({"list":[{"id":"A","count":4},{"id":"X","count":9}]})");
    ResourceManager* again = Manager();
    ResourceManager* other = Manager("other");
    // Shares its id with the saving manager above, to show that without saving it neither reads
    // that key nor, after the addition below, writes it.
    ResourceManager* quiet = Manager("vehicle", /*save=*/false);
    Frames(1);
    EXPECT_EQ(Packs(*again), "Bx2 Ax4");
    EXPECT_EQ(Packs(*other), "Ax4");
    EXPECT_EQ(Packs(*quiet), "") << "a manager that does not save reads nothing";
    quiet->AddResource(&c, 1);
    EXPECT_EQ(Prefs::GetString("resources_vehicle"),
              R"({"list":[{"id":"B","count":2},{"id":"A","count":4}]})");
}

// The load replaces what the manager holds. The early C is not written to the store, and it is
// gone once the frame has loaded A.
TEST_F(ResourceTest, WhatIsAddedBeforeTheLoadDoesNotOverwriteTheStoredPacks) {
    Prefs::SetString("resources_vehicle", R"({"list":[{"id":"A","count":4}]})");
    ResourceManager* m = Manager();
    m->AddResource(&c, 1);
    EXPECT_EQ(Prefs::GetString("resources_vehicle"), R"({"list":[{"id":"A","count":4}]})");
    Frames(1);
    EXPECT_EQ(Packs(*m), "Ax4");
}

TEST_F(ResourceTest, StoredValuesThatAreNotAListOfPacksAreKeptAsideOnceAndTheHolderStartsEmpty) {
    // Besides broken text and wrong shapes, these cover an id that is a number, a count that is
    // text, and a count too large for a 32-bit int.
    const std::vector<std::string> bad = {
        "not json", "[1,2]", R"({"list":3})", R"({"list":[{"id":1,"count":2}]})",
        R"({"list":[{"id":"A","count":"2"}]})", R"({"list":[{"id":"A","count":99999999999}]})",
        R"({"list":[7]})"};
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        // Clears the copy and the fresh save left by the previous pass, so each text is judged
        // alone.
        Prefs::DeleteAll();
        Prefs::SetString("resources_vehicle", text);
        log::Capture capture;
        ResourceManager* m = Manager();
        Frames(1);
        EXPECT_EQ(Packs(*m), "");
        // The bad text moves to a second key and the first key is removed, which leaves it free
        // for the next save.
        EXPECT_EQ(Prefs::GetString("resources_vehicle.corrupt"), text);
        EXPECT_FALSE(Prefs::HasKey("resources_vehicle"));
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_NE(capture.Lines()[0].text.find("resources_vehicle.corrupt"), std::string::npos);
        m->AddResource(&a, 1);
        EXPECT_EQ(Prefs::GetString("resources_vehicle"), R"({"list":[{"id":"A","count":1}]})");
        // The holder goes before the next pass makes another one under the same id.
        Destroy(m->gameObject());
        Frames(1);
    }
    // An object without a list, and an empty list, are well formed: nothing, and an empty holder.
    Prefs::SetString("resources_x", "{}");
    Prefs::SetString("resources_y", R"({"list":[]})");
    ResourceManager* x = Manager("x");
    ResourceManager* y = Manager("y");
    x->AddResource(&a, 1);
    y->AddResource(&a, 1);
    // The recorders join after the additions, so their logs hold only what the load sends.
    Recorder rx(x), ry(y);
    Frames(1);
    EXPECT_EQ(Packs(*x), "Ax1");
    // Without a list the load changes nothing: A stays and no notice is sent. The empty list of y
    // does count as stored packs, so it clears A and sends one update with no packs in its text.
    EXPECT_TRUE(rx.log.empty());
    EXPECT_EQ(Packs(*y), "");
    EXPECT_EQ(ry.log, std::vector<std::string>{"updated "});
}

TEST_F(ResourceTest, AKindThatIsGoneBlocksTheWholeSave) {
    auto gone = std::make_unique<ResourceInfo>();
    gone->id = "G";
    ResourceManager* m = Manager();
    Frames(1);
    m->AddResource(&a, 1);
    m->AddResource(gone.get(), 1);
    // G's info is destroyed while its pack is still held. The next addition would bring A to 2,
    // but the stored text stays as it was, with A at 1, rather than being rewritten without G.
    gone.reset();
    m->AddResource(&a, 1);
    EXPECT_EQ(Prefs::GetString("resources_vehicle"), R"({"list":[{"id":"A","count":1},{"id":"G","count":1}]})");
}

// Killed outright right after a frame: the next start has every pack of that frame.
TEST_F(ResourceTest, PacksSurviveASigkill) {
    // Made before the fork, so both processes use the same folder. The child is killed inside its
    // block, so its copy of this object is never destroyed.
    test::TempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Restart(dir.Path());
        ResourceManager* m = Manager();
        Frames(1);
        // Even steps add to B and odd ones to A, 15 each, with B first; the removal of 5 then
        // leaves Bx10 Ax15.
        for (int i = 0; i < 30; ++i) {
            m->AddResource(i % 2 ? &a : &b, 1);
            Frames(1);
        }
        m->RemoveResource(&b, 5);
        Frames(1);
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Death by the signal, not an exit code, proves that the child had no orderly shutdown in
    // which to write anything late.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    Restart(dir.Path());
    ResourceManager* m = Manager();
    Frames(1);
    EXPECT_EQ(Packs(*m), "Bx10 Ax15");
}

TEST(GuidComponentTest, TextFormIsLowercaseGroupsAndADerivedOneIsStablePerPath) {
    GuidComponent::Bytes bytes{};
    // 17 is 0x11, so the bytes run 00, 11, 22 up to ff (15 * 17 = 255), and a swapped byte would
    // show in the text.
    for (int i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(i * 17);
    EXPECT_EQ(GuidComponent::Format(bytes), "00112233-4455-6677-8899-aabbccddeeff");
    // Dashes may be missing and capitals are accepted. The three texts after it are refused for
    // having 31 digits, 33 digits and a letter that is not hexadecimal.
    EXPECT_EQ(GuidComponent::Parse("00112233445566778899AABBCCDDEEFF"), bytes);
    EXPECT_EQ(GuidComponent::Parse("00112233-4455-6677-8899-aabbccddeef"), std::nullopt);
    EXPECT_EQ(GuidComponent::Parse("00112233-4455-6677-8899-aabbccddeeffa"), std::nullopt);
    EXPECT_EQ(GuidComponent::Parse("0011223g-4455-6677-8899-aabbccddeeff"), std::nullopt);
}

TEST_F(ResourceTest, AGuidProviderGivesItsComponentsTextAndADerivedOneDependsOnThePath) {
    auto make = [](const std::string& parent, const std::string& name, const std::string& guid) {
        GameObject* p = GameObject::Create(parent);
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(p->transform(), false);
        go->SetActive(false);  // its fields before it wakes, as content sets them
        auto* g = go->AddComponent<GuidComponent>();
        g->guid = guid;
        auto* provider = go->AddComponent<IDProvider_GUIDComponent>();
        provider->guidComponent = g;
        go->SetActive(true);
        return provider->ID();
    };
    // The dash in an odd place and the capitals are evened out, since the id is formatted from the
    // parsed bytes.
    EXPECT_EQ(make("P", "N", "0011223344556677-8899AABBCCDDEEFF"), "00112233-4455-6677-8899-aabbccddeeff");
    // With no guid of its own the text comes from the path: a second P/N pair gets the same one,
    // and another parent changes it.
    const std::string derived = make("P", "N", "");
    EXPECT_EQ(derived.size(), 36u);
    EXPECT_EQ(derived, make("P", "N", ""));
    EXPECT_NE(derived, make("Q", "N", ""));
}

// Takes the carrier a wired call hands over.
class CarrierTaker : public Component {
public:
    void Take(ResourceManager* carrier) { taken.push_back(carrier); }
    std::vector<ResourceManager*> taken;
};

TEST_F(ResourceTest, AnActionTriggerHandsOnlyCarriersOnRigidBodiesToWiredEvents) {
    // Static, so the type is registered once per process even if this test is repeated.
    static bool registered = false;
    if (!registered) {
        RegisterComponent<CarrierTaker>("CarrierTaker").Method("Take", &CarrierTaker::Take);
        registered = true;
    }
    auto* trigger = GameObject::Create("Zone")->AddComponent<ActionTrigger>();
    auto* taker = trigger->gameObject()->AddComponent<CarrierTaker>();
    int codeCalls = 0;
    trigger->onTriggerEnter.AddListener(DelegateKey::Tagged(this, 0), [&](IResourceCarrier*) { ++codeCalls; });

    ResourceManager* carrier = Manager("v", false);
    carrier->gameObject()->AddComponent<Rigidbody>();
    auto* carried = carrier->gameObject()->AddComponent<BoxCollider>();
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<Rigidbody>();
    auto* bareCollider = bare->AddComponent<BoxCollider>();
    auto* loose = Manager("w", false)->gameObject()->AddComponent<BoxCollider>();

    // This collider has both a body and a carrier, so only the lack of a wired call keeps the
    // trigger quiet.
    trigger->OnTriggerEnter(carried);
    EXPECT_EQ(codeCalls, 0) << "listeners from code alone do not make it fire";

    PersistentCall call;
    call.target.Reset(taker);
    call.method = "Take";
    call.resolved = TypeRegistry::Instance().Find("CarrierTaker")->FindMethod("Take");
    // Passes the event's carrier to Take as its argument.
    call.useEventArg = true;
    trigger->onTriggerEnter.PersistentCalls().push_back(call);
    // The first has a body and a manager, the second only a body, the third only a manager; just
    // the first gets through. The code listener now runs as well, once.
    for (Collider* other : {static_cast<Collider*>(carried), static_cast<Collider*>(bareCollider),
                            static_cast<Collider*>(loose)})
        trigger->OnTriggerEnter(other);
    trigger->OnTriggerStay(carried);  // no wired call there
    EXPECT_EQ(taker->taken, std::vector<ResourceManager*>{carrier});
    EXPECT_EQ(codeCalls, 1);
}

}  // namespace
}  // namespace furrow::testing
