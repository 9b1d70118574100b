/*
 * Loads the shipped splash assets and templates from the source tree and checks them against the
 * rules that the flights rely on. The first test reads each splash asset's numbers without
 * starting anything: durations, easing curves, offsets and camera roles. The other two put loaded
 * templates into the handler and fly real assets from start to end. Durations come from the assets
 * here, so a change to the content can affect how many steps these tests need.
 */
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "game/splash/SplashPosition2D_Transform.h"
#include "game/splash/SplashPosition_Transform.h"
#include "splash/SplashFixture.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

// The game's own splash assets and templates, as shipped.
class SplashContentTest : public testing::SplashSceneTest {
public:
    void SetUp() override {
        SplashSceneTest::SetUp();
        library = std::make_unique<ContentLibrary>(world());
        const fs::path content = fs::path(FURROW_SOURCE_DIR) / "content";
        const fs::path assets = content / "assets" / "splash.json";
        library->AddAssets(ContentLibrary::ReadJsonFile(assets, "splash.json"), "splash.json");
        for (const char* name : {"SplashObject2D", "SplashObject3D", "SplashLevelBadge"}) {
            const fs::path file = content / "templates" / (std::string(name) + ".json");
            library->AddTemplate(name, ContentLibrary::ReadJsonFile(file, name), name);
        }
        // References are resolved last, when the assets and all three templates have been added
        // and can be found by name.
        library->ResolveReferences();
    }
    void TearDown() override {
        // The library was built on the fixture's world, so it is released before the base class
        // tears its scene down.
        library.reset();
        SplashSceneTest::TearDown();
    }
    template <class T>
    T* TemplateOf(const char* name) {
        // The lookup's result is used directly, so the name must be one of the templates added in
        // SetUp.
        return library->FindTemplate(name)->GetComponent<T>();
    }

    std::unique_ptr<ContentLibrary> library;
};

TEST_F(SplashContentTest, EverySplashStartsAtItsStartAndLandsOnItsEnd) {
    int count = 0;
    for (const auto& asset : library->Assets()) {
        const auto* data = dynamic_cast<const SplashData*>(asset.get());
        // Assets of other types are skipped and do not count towards the total.
        if (!data) continue;
        ++count;
        SCOPED_TRACE(data->Name());
        EXPECT_GT(data->DurationRange().x, 0.0f);
        EXPECT_LE(data->DurationRange().x, data->DurationRange().y);
        // These curves reshape the progress from 0 to 1. One that did not start at 0 and end at 1
        // would begin or finish the flight away from its endpoints.
        for (const Curve& c : data->LerpCurves()) {
            EXPECT_NEAR(c.Evaluate(0.0f), 0.0f, 1e-6f);
            EXPECT_NEAR(c.Evaluate(1.0f), 1.0f, 1e-6f);
        }
        // The wobble is added on top: it must vanish at both ends.
        const WorldSpaceDynamicOffsetData& wobble = data->LerpOffsetValues();
        for (const auto* axis : {&wobble.XAxis, &wobble.YAxis, &wobble.ZAxis}) {
            // An axis with a zero multiplier adds nothing whatever its curve is, so its curve may
            // even be absent.
            if (axis->offsetMultiplier == Vector2(0.0f)) continue;
            ASSERT_FALSE(axis->offsetCurve.empty()) << "the linear default would end off target";
            // Each curve in the list is checked, since a run may use any one of them.
            for (const Curve& c : axis->offsetCurve) {
                EXPECT_NEAR(c.Evaluate(0.0f), 0.0f, 1e-6f);
                EXPECT_NEAR(c.Evaluate(1.0f), 0.0f, 1e-6f);
            }
        }
        if (const auto* flat = dynamic_cast<const SplashData2D*>(data)) {
            // From the world, except the capacity badge, which leaves a button of the page.
            EXPECT_EQ(flat->StartPosConverterCamera().GetRole(), data->Name() == "CapacityBadgeSplash2D"
                                                                     ? SplashCamera::Role::UI
                                                                     : SplashCamera::Role::World);
            EXPECT_EQ(flat->EndPosConverterCamera().GetRole(), SplashCamera::Role::UI);
        }
    }
    // The fixed number catches a splash that was not loaded, and it has to change when a splash
    // asset is added or removed.
    EXPECT_EQ(count, 9);
}

TEST_F(SplashContentTest, ACoinFromTheWorldLandsOnTheCounterWithoutCatchingTaps) {
    handler->splashObject2DPrefab = TemplateOf<SplashObject2D>("SplashObject2D");
    auto* coin = library->GetAsset<SplashData2D>("CoinSplash2D");
    GameObject* counter =
        Element("CashCounter", nullptr, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-80, -50}, {120, 60}});
    Transform* spot = GameObject::Create("UnlockSpot")->transform();
    spot->SetPosition(Vector3(-2, 0, 15));
    Steps(1);

    SplashObject2D* object = handler->Get2DSplshObject(coin);
    EXPECT_EQ(object->MyImage()->sprite, SpriteLibrary::Instance().Get("cash"));
    auto lerper = std::make_shared<SplashPosition2D_Transform>(
        spot, counter->transform(), object->MyRectransform(), coin->GetDuration(), coin);
    handler->StartSplash(lerper, object);
    Steps(3);
    const Vector3 midway = object->MyRectransform()->WorldPosition();
    // The raycast takes screen pixels, so the canvas position is multiplied by the scale factor
    // first. Finding nothing there means that the flying coin does not block a tap.
    EXPECT_EQ(ui.Raycast(Vector2(midway) * canvas->ScaleFactor()), nullptr);

    Vector3 landing(0.0f);
    // The asset sets the duration, so the loop runs until the object switches itself off, with 20
    // steps as a limit. The position is read before each step, which leaves the last one seen in
    // flight in landing.
    for (int frame = 0; frame < 20 && object->gameObject()->ActiveSelf(); ++frame) {
        landing = object->MyRectransform()->WorldPosition();
        Steps(1);
    }
    EXPECT_FALSE(object->gameObject()->ActiveSelf());
    // The counter hangs from the top right corner of the 540 × 960 canvas: (540 - 80, 960 - 50) =
    // (460, 910).
    EXPECT_NEAR(Distance(landing, Vector3(460, 910, 0)), 0.0f, 1e-2f) << FormatVector3(landing);
}

TEST_F(SplashContentTest, TheTemplatesAreWiredForTheHandler) {
    GameValues(3);
    handler->splashObject2DPrefab = TemplateOf<SplashObject2D>("SplashLevelBadge");
    handler->splashObject3DPrefab = TemplateOf<SplashObject3D>("SplashObject3D");
    auto* badge = dynamic_cast<LevelSplashObject*>(
        handler->Get2DSplshObject(library->GetAsset<SplashData2D>("LevelSplash2D")));
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(badge->LvlText(), nullptr);
    EXPECT_EQ(badge->LvlText()->GetText(), "3");
    EXPECT_EQ(badge->MyRectransform(), badge->GetComponent<RectTransform>());
    // Only as a child of the picture does the number move along with it.
    EXPECT_TRUE(badge->LvlText()->transform()->IsChildOf(badge->MyImage()->transform()));

    auto* pop = library->GetAsset<SplashData3D>("PickupPopSplash");
    GameObject* produce = GameObject::Create("Produce");
    // The graphic must be set before the carrier is requested, as the carrier takes it over at
    // that moment.
    pop->SetGraphic(produce);
    SplashObject3D* carrier = handler->Get3DSplashObject(pop);
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(produce->transform()->Parent(), carrier->transform());
    Transform* plant = GameObject::Create("Plant")->transform();
    Transform* ground = GameObject::Create("Ground")->transform();
    ground->SetPosition(Vector3(1, 0, 0));
    handler->StartSplash(std::make_shared<SplashPosition_Transform>(
                             plant, ground, pop->GetDuration(), carrier->transform(), pop),
                         carrier);
    // Six steps are 0.6 seconds, and the end comes one step after the last value, so this is
    // enough for a duration of up to 0.5.
    Steps(6);
    EXPECT_FALSE(carrier->gameObject()->ActiveSelf());
    // The produce is still the carrier's child at zero offset, so its height shows where the
    // carrier landed. Both endpoints are at y = 0, and any offset has to be gone by the end.
    EXPECT_NEAR(produce->transform()->Position().y, 0.0f, 1e-4f) << "lands on the ground";
}

}  // namespace
}  // namespace furrow
