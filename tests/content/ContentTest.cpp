/*
 * Feeds the content library JSON written in the tests and checks what comes out. Assets, templates
 * and scenes are added first, ResolveReferences then links the names in them, and after that
 * templates are instantiated or scenes loaded by build index. One small asset type and one
 * component type, registered under their own JSON names, give the tests fields of many kinds to
 * fill. The checks cover where references in a copy point, the exact text of faults, and scenes
 * that place templates.
 */
#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/FieldTraits.h"
#include "engine/content/Instantiate.h"
#include "support/EngineFixture.h"

namespace furrow {
namespace {

using json = nlohmann::json;

// JSON knows this type by its registered name, TestSettings, not by the class name. Copies of a
// template share one such asset.
class Settings : public Asset {
public:
    float speed = 1.0f;
};

// A component with every kind of reference a template uses.
class Part : public Component {
public:
    // The default differs from the 7 in the template, so finding 7 in a copy proves the value was
    // read and carried over.
    int count = 3;
    std::vector<std::string> names;
    Ref<GameObject> pivot;
    Ref<Part> partner;
    Ref<Transform> anchor;
    Ref<Settings> settings;
    // Filled in code with a live object outside the template, to show that copying leaves such a
    // reference as it is.
    Ref<GameObject> outside;
    ConfigurableEvent<> onPing;
    // Not registered as a field, so JSON cannot set it; it counts what the event's calls did.
    int pings = 0;
    void Ping() { ++pings; }
    void Add(int n) { pings += n; }
};

// SetUp calls this for every test, but the static flag lets the registration run once per process.
void RegisterTestTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineTypes();
    // The strings are the keys JSON may use. A key that is not registered is reported as an
    // unknown field, even when a member of that kind exists.
    RegisterAsset<Settings>("TestSettings").Field("speed", &Settings::speed);
    RegisterComponent<Part>("TestPart")
        .Field("count", &Part::count)
        .Field("names", &Part::names)
        .Field("pivot", &Part::pivot)
        .Field("partner", &Part::partner)
        .Field("anchor", &Part::anchor)
        .Field("settings", &Part::settings)
        .Field("outside", &Part::outside)
        .Field("onPing", &Part::onPing)
        .Method("Ping", &Part::Ping)
        .Method("Add", &Part::Add);
}

class ContentTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestTypes();
        // The library works on this world, so it is made after the engine is up and released
        // before the engine goes down.
        library = std::make_unique<ContentLibrary>(world());
    }
    void TearDown() override {
        library.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<ContentLibrary> library;
};

// Shows the reference forms in use: a path starting at the root's name gives an object, a colon
// and type after it picks a component, and "asset:" names an asset. The event mixes both target
// forms: the first call names just the object, the second its component.
const char* kTemplate = R"({
  "name": "Cart",
  "components": [{"type": "TestPart", "count": 7, "names": ["a", "b"], "pivot": "Cart/Body",
                  "partner": "Cart/Body:TestPart", "anchor": "Cart/Body/Wheel:Transform",
                  "settings": "asset:Fast",
                  "onPing": [{"target": "Cart/Body", "method": "Ping"},
                             {"target": "Cart/Body:TestPart", "method": "Add", "arg": 10}]}],
  "children": [{"name": "Body", "position": [0, 1, 0],
                "components": [{"type": "TestPart"}],
                "children": [{"name": "Wheel", "active": false}]}]
})";

TEST_F(ContentTest, EachInstanceOfATemplatePointsIntoItselfAndKeepsOutsideReferences) {
    library->AddAssets(json::parse(R"({"assets": [{"type": "TestSettings", "name": "Fast", "speed": 9}]})"),
                       "assets.json");
    GameObject* proto = library->AddTemplate("Cart", json::parse(kTemplate), "Cart.json");
    library->ResolveReferences();
    GameObject* world_object = GameObject::Create("Shed");
    // Set after resolving and before copying, so both copies should carry the same pointer to the
    // shed.
    proto->GetComponent<Part>()->outside = world_object;

    GameObject* a = Instantiate(proto);
    GameObject* b = Instantiate(proto, Vector3(5, 0, 0), QuatIdentity());
    for (GameObject* copy : {a, b}) {
        auto* part = copy->GetComponent<Part>();
        // Find starts below the copy, so this path leaves out the root name that the JSON paths
        // begin with. The copy's new name therefore does not matter here.
        GameObject* body = copy->transform()->Find("Body")->gameObject();
        EXPECT_EQ(copy->Name(), "Cart(Clone)");
        EXPECT_EQ(part->count, 7);
        EXPECT_EQ(part->names, (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(part->pivot.Get(), body);
        EXPECT_EQ(part->partner.Get(), body->GetComponent<Part>());
        EXPECT_EQ(part->anchor.Get(), copy->transform()->Find("Body/Wheel"));
        // The same asset object is expected, not a copy of it.
        EXPECT_EQ(part->settings.Get(), library->GetAsset<Settings>("Fast"));
        EXPECT_EQ(part->outside.Get(), world_object);
        EXPECT_FALSE(copy->transform()->Find("Body/Wheel")->gameObject()->ActiveSelf());
        part->onPing.Invoke();
        // Ping adds 1 and Add brings its argument 10, which makes 11. More or less would mean that
        // a call was lost or reached another copy's body.
        EXPECT_EQ(body->GetComponent<Part>()->pings, 11);
        EXPECT_EQ(part->onPing.GetPersistentEventCount(), 2);
    }
    EXPECT_NE(a->GetComponent<Part>()->pivot.Get(), b->GetComponent<Part>()->pivot.Get());
    EXPECT_FLOAT_EQ(b->transform()->Position().x, 5.0f);
    // Both copies have fired their events by now; a reference still leading back to the template
    // would have raised this count.
    EXPECT_EQ(proto->GetComponent<Part>()->pivot->GetComponent<Part>()->pings, 0);  // template untouched
}

// Each message is the file name, the JSON path to the faulty value and the reason. The whole text
// is compared, so rewording a message in the library means changing it here too.
TEST_F(ContentTest, FaultsAreReportedWithFileAndJsonPath) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"components": [{"type": "Nope"}]})", "T.json: /components/0/type: unknown type 'Nope'"},
        {R"({"components": [{"type": "TestPart", "speed": 1}]})",
         "T.json: /components/0/speed: unknown field 'speed' of TestPart"},
        {R"({"components": [{"type": "TestPart", "count": "three"}]})",
         "T.json: /components/0/count: expected an integer, got a string"},
        {R"({"name": "R", "components": [{"type": "TestPart", "pivot": "R/Missing"}]})",
         "T.json: /components/0/pivot: dangling reference 'R/Missing': no object at 'R/Missing'"},
        {R"({"children": [{"name": "C", "colour": 1}]})", "T.json: /children/0/colour: unknown field 'colour' of an object"},
        {R"({"components": [{"type": "TestPart", "settings": "asset:Missing"}]})",
         "T.json: /components/0/settings: dangling reference 'asset:Missing': no asset named 'Missing'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new library per case keeps a broken template from spoiling the next case or the
        // fixture's own library.
        ContentLibrary fresh(world());
        try {
            fresh.AddTemplate("T", json::parse(c.json), "T.json");
            // Inside the try as well, because a dangling reference can be found only once names
            // are looked up, while a wrong key or type shows in the JSON alone.
            fresh.ResolveReferences();
            // Reached only when nothing was thrown. It does not end the test, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
    // A file that cannot be read raises the same error type as faulty content, so callers can
    // catch both in one place.
    EXPECT_THROW(ContentLibrary::ReadJsonFile("/nonexistent/project.json", "content/project.json"), ContentError);
}

TEST_F(ContentTest, SceneLoadCopiesThePrototypeAndRunsHooksInTheNewScene) {
    // A refers to B, which is listed after it, so a reference has to work forwards as well.
    library->AddScene("s", json::parse(R"({"objects": [{"name": "A", "components": [{"type": "TestPart",
        "pivot": "B"}]}, {"name": "B"}]})"), "s.json");
    library->ResolveReferences();
    // The position in this list is the index that LoadSceneNow takes; "s" is the sole entry and so
    // loads as 0.
    world().SetBuildList(library->MakeBuildList({"s"}));
    world().LoadSceneNow(0);
    GameObject* a = world().Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetComponent<Part>()->pivot.Get(), world().Find("B"));
    EXPECT_TRUE(a->GetComponent<Part>()->HasAwoken());
}

TEST_F(ContentTest, ScenesPlaceTemplatesWithTheirOwnPlacementAndExtraParts) {
    library->AddAssets(json::parse(R"({"assets": [{"type": "TestSettings", "name": "Fast"}]})"), "a.json");
    library->AddTemplate("Cart", json::parse(kTemplate), "Cart.json");
    library->ResolveReferences();
    // The templates must be in the library before a scene that places them: as the end of the test
    // shows, AddScene itself throws on an unknown template.
    library->AddScene("s", json::parse(R"({"objects": [
        {"template": "Cart", "name": "Left", "position": [-3, 0, 0]},
        {"template": "Cart", "name": "Right", "position": [3, 0, 0], "active": false,
         "components": [{"type": "TestPart", "pivot": "Left/Body"}]}]})"),
                      "s.json");
    // A second call for the scene, which was added after the first one; its added part points at
    // "Left/Body" by the name given in the scene.
    library->ResolveReferences();
    world().SetBuildList(library->MakeBuildList({"s"}));
    world().LoadSceneNow(0);
    GameObject* left = world().Find("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_FLOAT_EQ(left->transform()->Position().x, -3.0f);
    EXPECT_EQ(left->GetComponent<Part>()->pivot.Get(), left->transform()->Find("Body")->gameObject());
    std::vector<Part*> parts;
    // Right was placed inactive; walking the scene's roots reaches it whatever its state.
    for (GameObject* root : world().ActiveScene()->RootObjects())
        if (root->Name() == "Right") root->GetComponents(parts);
    // Stops the test on a wrong count, since the lines below index both parts.
    ASSERT_EQ(parts.size(), 2u);  // the template's own and the added one
    EXPECT_EQ(parts[1]->pivot.Get(), left->transform()->Find("Body")->gameObject());
    // The template's own part must lead to the body under Right, not to the one under Left or in
    // the template.
    EXPECT_EQ(parts[0]->pivot->transform()->Parent()->gameObject()->Name(), "Right");
    EXPECT_THROW(library->AddScene("bad", json::parse(R"({"objects": [{"template": "Nope"}]})"), "b.json"),
                 ContentError);
}

}  // namespace
}  // namespace furrow
