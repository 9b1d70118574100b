// The shipped level's pay spots and counters, from the real content.
#include <map>
#include <memory>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameSession.h"
#include "game/produce/PlayerInventory.h"
#include "game/splash/LevelSplashObject.h"
#include "game/ui/CapacityDisplayer.h"
#include "game/ui/LevelDisplayer.h"
#include "game/unlocking/Unlocker.h"
#include "game/vehicle/VehicleMovement.h"
#include "support/EngineFixture.h"

namespace furrow {
namespace {

// Starts a full GameSession on the default content for each test, waits for level1, taps the start
// panel and gathers the objects the tests work with. ui, spots and vehicle point into the
// session's world, so they are valid only while session lives.
class UnlockContentTest : public ::testing::Test {
public:
    void SetUp() override {
        GameSession::Options options;
        options.contentDir = GameSession::DefaultContentDir();
        session = std::make_unique<GameSession>(options);
        World& world = session->GetEngine().GetWorld();
        // Polls for the level one frame at a time and gives up after 900. The ASSERT below then
        // fails SetUp, and gtest skips the test body.
        for (int i = 0; i < 900 && world.ActiveScene()->Name() != "level1"; ++i) session->RunFrames(1);
        ASSERT_EQ(world.ActiveScene()->Name(), "level1");
        session->RunFrames(3);
        for (GameObject* root : world.ActiveScene()->RootObjects())
            if (root->Name() == "UI") ui = root->transform();
        // Tap to play: the HUD comes up.
        const Vector2 start = Hud<RectTransform>("StartPanel/Content")->ScreenRect().Center();
        session->Input().PointerDown(start);
        session->RunFrames(1);
        session->Input().PointerUp(start);
        session->RunFrames(2);
        world.ForEachLoadedObject(true, [&](GameObject* go) {
            // Keyed by PrefsKey, for example farm_carrot; a second spot with the same key would
            // replace the first.
            if (auto* u = go->GetComponent<Unlocker>()) spots[u->data.PrefsKey()] = u;
            if (auto* v = go->GetComponent<VehicleMovement>()) vehicle = v;
            return true;
        });
    }
    void TearDown() override { session.reset(); }
    template <class T>
    T* Hud(const char* path) const {
        // Gives null if the UI root, the path or the component is absent. ScreenRectOf and the
        // tests dereference the result at once, so the paths they use must exist in the content.
        Transform* t = ui ? ui->Find(path) : nullptr;
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    Rect ScreenRectOf(const char* path) const { return Hud<RectTransform>(path)->ScreenRect(); }
    // Strict comparisons keep rectangles that merely share an edge apart: one ending at x = 100
    // and one starting there do not overlap.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // Walks the loaded objects afresh on each call, so the count holds for the current frame only.
    size_t BadgesInFlight() const {
        size_t n = 0;
        session->GetEngine().GetWorld().ForEachLoadedObject(false, [&](GameObject* go) {
            if (go->GetComponent<LevelSplashObject>()) ++n;
            return true;
        });
        return n;
    }

    std::unique_ptr<GameSession> session;
    Transform* ui = nullptr;
    std::map<std::string, Unlocker*> spots;
    VehicleMovement* vehicle = nullptr;
};

TEST_F(UnlockContentTest, TheCountersSitInTheTopRowClearOfTheGearAndTheProduceRow) {
    const Rect gear = ScreenRectOf("Settings/Gear");
    const Rect level = ScreenRectOf("GamePlayPanel/Content/LevelCounter");
    const Rect capacity = ScreenRectOf("GamePlayPanel/Content/CapacityCounter");
    const Rect row = ScreenRectOf("GamePlayPanel/Content/InventoryRow");
    const Rect screen{0, 0, 540, 960};
    for (const Rect& r : {level, capacity}) {
        // With its lowest and highest corners inside, the whole rectangle is on the screen.
        EXPECT_TRUE(screen.Contains(r.Min()) && screen.Contains(r.Max()));
        EXPECT_FALSE(Overlap(r, gear));
        EXPECT_FALSE(Overlap(r, row));
        EXPECT_GE(r.height, 60.0f) << "readable on a phone";
    }
    EXPECT_FALSE(Overlap(level, capacity));
    EXPECT_EQ(Hud<Text>("GamePlayPanel/Content/CapacityCounter/Value")->GetText(), "0 / 20");
    EXPECT_EQ(Hud<Text>("GamePlayPanel/Content/LevelCounter/Value")->GetText(), "1");
}

TEST_F(UnlockContentTest, PayingTheCarrotPadShrinksItFliesTheBadgeAndTheCounterChangesOnArrival) {
    // Has to come before spots[...], which would add a null entry for a missing key.
    ASSERT_TRUE(spots.count("farm_carrot") && spots.count("farm_corn"));
    Unlocker* carrot = spots["farm_carrot"];
    EXPECT_EQ(carrot->priceText->GetText(), "40");
    EXPECT_EQ(spots["farm_corn"]->CurrentState(), Unlocker::State::Dormant);
    // Enough for the carrot's 40, though short of the 120 that corn asks later.
    vehicle->GetComponent<PlayerInventory>()->Add("cash", 100);
    const Vector3 pad = carrot->trigger->transform()->Position();
    vehicle->MoveToPosition(Vector3(pad.x, 0.1f, pad.z));
    vehicle->MyRigidbody()->SetPosition(Vector3(pad.x, 0.1f, pad.z));
    // Stops as soon as the spot is unlocked, which leaves the frames after that for the loop below
    // to watch.
    for (int i = 0; i < 600 && !carrot->IsUnlocked(); ++i) session->RunFrames(1);
    ASSERT_TRUE(carrot->IsUnlocked());

    Text* levelText = Hud<Text>("GamePlayPanel/Content/LevelCounter/Value");
    bool flew = false;
    // Looks for a badge after each frame, up to the one where the counter leaves 1. Had the
    // counter changed at the moment of unlocking, this loop would not run, flew would stay false
    // and the check below would fail.
    for (int i = 0; i < 600 && levelText->GetText() == "1"; ++i) {
        session->RunFrames(1);
        flew = flew || BadgesInFlight() > 0;
    }
    EXPECT_TRUE(flew) << "the counter changed only once the badge had flown";
    EXPECT_EQ(levelText->GetText(), "2");
    EXPECT_EQ(carrot->CurrentState(), Unlocker::State::Hidden) << "the shrink clip's end hid the spot";
    // Corn was Dormant at the start, so paying for the carrot is what brought it forward.
    EXPECT_EQ(spots["farm_corn"]->CurrentState(), Unlocker::State::Offered);
    EXPECT_EQ(spots["farm_corn"]->priceText->GetText(), "120");
}

}  // namespace
}  // namespace furrow
