/*
 * Checks flights of pooled 2D splash objects across the canvas, from a point seen by one camera to
 * a point seen by another. A test takes an object from the handler, builds a lerper on that
 * object's rect with the shared data, and starts it through the handler with the object as
 * listener. The start is placed at once, Steps moves the flight on by tenths of a second, and the
 * step after the last value switches the object off and frees it for its pool.
 */
#include <memory>

#include "game/splash/SplashPosition2D_Transform.h"
#include "game/splash/SplashPosition2D_Vector3.h"
#include "game/splash/SplashScaleLerper_Vector3.h"
#include "splash/SplashFixture.h"

namespace furrow {
namespace {

using Role = SplashCamera::Role;

class Splash2DTest : public testing::SplashSceneTest {
public:
    void SetUp() override {
        SplashSceneTest::SetUp();
        data.SetSplashSprite(SpriteLibrary::Instance().Get("cash"));
        data.SetImageSize(Vector2(48, 40));
        // The two ends are converted by different cameras: the start is a point in the world, the
        // end a point on the canvas. The data must outlive the lerpers, which are given its
        // address.
        data.SetStartPosConverterCamera(SplashCamera::OfRole(Role::World));
        data.SetEndPosConverterCamera(SplashCamera::OfRole(Role::UI));
    }
    // Looser than a check of world positions would be, as these are canvas units with coordinates
    // in the hundreds.
    static void ExpectNear(Vector3 got, Vector3 want, float tolerance = 1e-2f) {
        EXPECT_NEAR(Distance(got, want), 0.0f, tolerance)
            << FormatVector3(got) << " vs " << FormatVector3(want);
    }

    SplashData2D data;
};

TEST_F(Splash2DTest, AWorldPointInTheMiddleOfTheStartViewStartsAtTheCanvasCentre) {
    struct Case {
        const char* name;
        SplashCamera camera;
    };
    // The camera can be named by its role or given directly, and both ways must lead to the same
    // canvas point.
    const Case cases[] = {{"the handler's world camera", SplashCamera::OfRole(Role::World)},
                          {"a camera given by code", SplashCamera(worldCamera)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.SetStartPosConverterCamera(c.camera);
        SplashObject2D* object = handler->Get2DSplshObject(&data);
        RectTransform* rect = object->MyRectransform();
        // The end is a point in canvas units, seen through the UI camera.
        handler->StartSplash(std::make_shared<SplashPosition2D_Vector3>(
                                 AheadOfCamera(), Vector3(400, 700, 0), rect, 0.5f, &data),
                             object);
        // No step has run yet: starting the splash already puts the object at its start. An
        // anchored position of zero is the middle of the canvas, here 540 × 960, hence (270, 480)
        // in the next check.
        EXPECT_NEAR(Magnitude(rect->anchoredPosition), 0.0f, 1e-3f);
        ExpectNear(rect->WorldPosition(), Vector3(270, 480, 0));
        // Five steps fill the 0.5 seconds and put the object on its end; the sixth ends the splash
        // and switches the object off.
        Steps(5);
        ExpectNear(rect->WorldPosition(), Vector3(400, 700, 0));
        Steps(1);
        EXPECT_FALSE(object->gameObject()->ActiveSelf());
    }
}

TEST_F(Splash2DTest, AFlightFromAWorldObjectLandsOnTheUiElementAndReturnsToItsPool) {
    Screen::SetSize(1080, 2340);  // a tall phone: the canvas is 540 × 1170
    // Anchored to the canvas's top left corner, 70 to the right and 60 down.
    GameObject* counter =
        Element("CashCounter", nullptr, {{0, 1}, {0, 1}, {0.5f, 0.5f}, {70, -60}, {90, 60}});
    Transform* vehicle = GameObject::Create("Vehicle")->transform();
    vehicle->SetPosition(Vector3(3, -2, 12));
    Steps(1);  // the UI system places the counter

    SplashObject2D* object = handler->Get2DSplshObject(&data);
    RectTransform* rect = object->MyRectransform();
    handler->StartSplash(std::make_shared<SplashPosition2D_Transform>(vehicle, counter->transform(),
                                                                      rect, 0.5f, &data),
                         object);
    // A viewport point runs from 0 to 1 across the view, so multiplying by the canvas size gives
    // the expected start in canvas units.
    const Vector3 seen = worldCamera->WorldToViewportPoint(vehicle->Position());
    ExpectNear(rect->WorldPosition(), Vector3(seen.x * 540, seen.y * 1170, 0));

    Steps(5);
    // The counter's anchor is at (0, 1170), and the offset (70, -60) makes that (70, 1110).
    ExpectNear(rect->WorldPosition(), Vector3(70, 1110, 0));
    ExpectNear(rect->WorldPosition(), counter->GetComponent<RectTransform>()->WorldPosition());
    Steps(1);
    EXPECT_FALSE(object->gameObject()->ActiveSelf());
    // Getting the very same object again shows that the pool had it back.
    EXPECT_EQ(handler->Get2DSplshObject(&data), object) << "back in its pool";
}

TEST_F(Splash2DTest, AnObjectWithSeveralSplashesLeavesOnlyAfterTheLastEnds) {
    SplashObject2D* object = handler->Get2DSplshObject(&data);
    RectTransform* rect = object->MyRectransform();
    handler->StartSplash({std::make_shared<SplashPosition2D_Vector3>(
                              AheadOfCamera(), Vector3(100, 100, 0), rect, 0.3f, &data),
                          std::make_shared<Tamarind::Splash::SplashScaleLerper_Vector3>(
                              Vector3(1.0f), Vector3(0.2f), 0.6f, object->transform())},
                         object);
    // The move lasts 0.3 seconds and ends on the fourth step; the scaling lasts 0.6 and ends on
    // the seventh. Between the two the object has one splash left and must stay visible.
    Steps(4);
    EXPECT_EQ(object->SplashIndexes().size(), 1u);
    EXPECT_TRUE(object->gameObject()->ActiveSelf());
    Steps(3);
    EXPECT_TRUE(object->SplashIndexes().empty());
    EXPECT_FALSE(object->gameObject()->ActiveSelf());
}

TEST_F(Splash2DTest, ANewSplashObjectShowsTheDataCentredUnderItsParent) {
    SplashObject2D* object = handler->Get2DSplshObject(&data);
    EXPECT_EQ(object->transform()->Parent(), handler->transform()) << "no parent: the handler";
    EXPECT_TRUE(object->gameObject()->ActiveSelf());
    EXPECT_EQ(object->MyImage()->sprite, SpriteLibrary::Instance().Get("cash"));
    // The picture has a rect of its own, which takes the data's image size and sits at zero
    // offset.
    const auto* imageRect = object->imageRectransform.Get();
    EXPECT_EQ(imageRect->RectSize(), Vector2(48, 40));
    EXPECT_EQ(imageRect->anchoredPosition, Vector2(0.0f));

    GameObject* panel = Element("Panel", nullptr);
    EXPECT_EQ(handler->Get2DSplshObject(&data, panel->transform())->transform()->Parent(),
              panel->transform());
}

TEST_F(Splash2DTest, TheLevelBadgeShowsTheCurrentLevelOnItsOwnPicture) {
    // The number given here is the one the badge has to show as its text.
    GameValues(7);

    auto* badgeTemplate = Template2D<LevelSplashObject>("LevelBadge");
    // The template's sprite and its 90 × 90 size both differ from the data's cash sprite and 48 ×
    // 40, so the checks below can tell which of the two was used.
    badgeTemplate->MyImage()->SetSprite(SpriteLibrary::Instance().Get("star"));
    badgeTemplate->imageRectransform->sizeDelta = Vector2(90, 90);
    GameObject* label = world().PrototypeScene().CreateObject("Level");
    label->transform()->SetParent(badgeTemplate->MyImage()->transform(), false);
    badgeTemplate->lvlText = label->AddComponent<Text>();
    // The template must be in place before the object is requested. The cast then proves that the
    // new object has the template's derived type.
    handler->splashObject2DPrefab = badgeTemplate;

    auto* badge = dynamic_cast<LevelSplashObject*>(handler->Get2DSplshObject(&data));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->LvlText()->GetText(), "7");
    EXPECT_EQ(badge->MyImage()->sprite, SpriteLibrary::Instance().Get("star"));
    EXPECT_EQ(badge->imageRectransform->RectSize(), Vector2(90, 90));
    EXPECT_EQ(badge->imageRectransform->anchoredPosition, Vector2(0.0f));
}

}  // namespace
}  // namespace furrow
