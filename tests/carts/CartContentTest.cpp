// The shipped level's cart train, the MAX badge and the farms' tool kinds, from the real content.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSession.h"
#include "game/core/GameResources.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmState_Empty.h"
#include "game/farming/FarmState_Resting.h"
#include "game/farming/FarmState_Seeded.h"
#include "game/farming/FarmState_Watered.h"
#include "game/produce/Cart.h"
#include "game/produce/PlayerCartManager.h"
#include "game/produce/PlayerInventory.h"
#include "game/produce/ScriptableInventoryItem.h"
#include "game/unlocking/MaxSign.h"
#include "game/unlocking/MaxSignHandler.h"
#include "game/vehicle/ObjectSpinner.h"
#include "game/vehicle/TireManager.h"
#include "game/vehicle/VehicleMovement.h"

namespace furrow {
namespace {

// Runs the whole game on its shipped content, so these tests depend on the level's data as well as
// on the code. The raw pointers belong to the session's world and are valid only while the session
// lives.
class CartContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSession::Options options;
        options.contentDir = GameSession::DefaultContentDir();
        session = std::make_unique<GameSession>(options);
        World& world = session->GetEngine().GetWorld();
        // Runs one frame at a time until the level is active, so slow loading is allowed for. The
        // limit of 900 frames turns a level that never comes up into a failed check, not an
        // endless loop.
        for (int i = 0; i < 900 && world.ActiveScene()->Name() != "level1"; ++i)
            session->RunFrames(1);
        ASSERT_EQ(world.ActiveScene()->Name(), "level1");
        session->RunFrames(2);
        vehicle = world.FindObjectOfType<VehicleMovement>();
        train = world.FindObjectOfType<PlayerCartManager>();
        inventory = world.FindObjectOfType<PlayerInventory>();
        ASSERT_TRUE(vehicle && train && inventory);
    }
    World& GetWorld() { return session->GetEngine().GetWorld(); }
    // Searches the root objects only and gives null when none has the name. Drive uses the result
    // unchecked, so it needs the level's UI to be loaded.
    Transform* Ui() {
        for (GameObject* root : GetWorld().ActiveScene()->RootObjects())
            if (root->Name() == "UI") return root->transform();
        return nullptr;
    }
    // Taps the start panel, then holds a drag from the middle of the screen toward `to`.
    void Drive(Vector2 to) {
        // Takes the tap point from the panel's current place on the screen, so a change of layout
        // does not break the tap.
        const Vector2 start = Ui()->Find("StartPanel/Content")
                                  ->gameObject()
                                  ->GetComponent<RectTransform>()
                                  ->ScreenRect()
                                  .Center();
        // Press and release get a frame each, so the game sees them as separate events.
        session->Input().PointerDown(start);
        session->RunFrames(1);
        session->Input().PointerUp(start);
        session->RunFrames(2);
        session->Input().PointerDown(Vector2(270, 300));
        session->RunFrames(1);
        // Returns with the finger still down and no frame run since the move, so the caller has to
        // run frames before the vehicle reacts. For a target of (270, 360) the drag is 60 units
        // straight up from (270, 300).
        session->Input().PointerMove(to);
    }

    std::unique_ptr<GameSession> session;
    VehicleMovement* vehicle = nullptr;
    PlayerCartManager* train = nullptr;
    PlayerInventory* inventory = nullptr;
};

TEST_F(CartContentTest, AFullLoadTowsFiveProduceCartsThatRollAndCollideWithNothing) {
    inventory->Add("wheat", 8);
    inventory->Add("corn", 12);
    // The count is set by hand to match the inventory, 8 + 12 = 20. Change the amounts and this
    // number together.
    PlayerResourceCount::SetValue(20);
    session->RunFrames(2);
    ASSERT_EQ(train->Carts().size(), 5u);
    const int cartLayer = ProjectSettings::Current().LayerIndex("Cart");
    // The layer is used as an index below, so a negative result for an unknown name must stop the
    // test here.
    ASSERT_GE(cartLayer, 0);
    const auto& masks = ProjectSettings::Current().collisionMasks;
    // Bit n of the cart layer's mask tells whether carts meet layer n, and it must be 0 for each
    // layer that has a name. Unnamed layers are skipped.
    for (int layer = 0; layer < 32; ++layer) {
        if (ProjectSettings::Current().layers[static_cast<size_t>(layer)].empty()) continue;
        EXPECT_FALSE((masks[static_cast<size_t>(cartLayer)] >> layer) & 1u)
            << "carts neither snag on nor trigger layer " << layer;
    }
    for (size_t i = 0; i < 5; ++i) {
        Cart* cart = train->Carts()[i].Get();
        EXPECT_EQ(cart->gameObject()->Layer(), cartLayer);
        ASSERT_NE(cart->GraphicsItem(), nullptr);
        // Only the first cart is expected to show wheat and the other four corn. This is not the
        // share of the load, as 8 of 20 would come to two carts of five.
        EXPECT_EQ(cart->GraphicsItem()->id, i < 1 ? "wheat" : "corn");
        EXPECT_TRUE(cart->HasCartEffectPlayed()) << "flashing while full";
        EXPECT_EQ(cart->TireManagers().size(), 2u);
    }
    auto* badge = GetWorld().FindObjectOfType<MaxSignHandler>();
    ASSERT_NE(badge, nullptr);
    EXPECT_NE(badge->MaxObject(), nullptr);

    Drive(Vector2(270, 360));  // straight up the screen: world +z
    // Gives the train time to stretch out behind the vehicle and the wheels time to turn past the
    // 100 checked below.
    session->RunFrames(120);
    const Vector3 forward = vehicle->transform()->Forward();
    // Positions are projected onto the vehicle's forward direction, so the order holds whichever
    // way it faces. Each cart is measured against the one before it: with the vehicle at 10, the
    // first cart must lie between 7 and 10, and if it is at 8, the next between 5 and 8.
    float last = Dot(vehicle->transform()->Position(), forward);
    for (const auto& ref : train->Carts()) {
        Cart* cart = ref.Get();
        const float along = Dot(cart->transform()->Position(), forward);
        EXPECT_LT(along, last) << "each cart trails the one in front";
        EXPECT_GT(along, last - 3.0f);
        last = along;
        for (const auto& tire : cart->TireManagers())
            EXPECT_GT(tire->Spinner()->Rotation().x, 100.0f) << "the wheels roll";
    }
}

TEST_F(CartContentTest, EachFarmsStatesNameTheToolTheyNeed) {
    std::vector<Farm*> farms;
    GetWorld().ForEachLoadedObject(true, [&](GameObject* go) {
        if (Farm* farm = go->GetComponent<Farm>()) farms.push_back(farm);
        return true;
    });
    // Without this the loop below would pass on an empty list and check nothing.
    EXPECT_GE(farms.size(), 2u);
    // Gives -1 both for a state that is missing and for one that names no tool, so the numbers can
    // be compared without checking for null first.
    auto kind = [](FarmState* state) {
        ToolTypeEnum* k = state ? state->ToolType() : nullptr;
        return k ? static_cast<int>(k->Type()) : -1;
    };
    for (Farm* farm : farms) {
        SCOPED_TRACE(farm->gameObject()->Name());
        EXPECT_EQ(kind(farm->farmState_Empty.Get()), static_cast<int>(ToolType::Seeder));
        EXPECT_EQ(kind(farm->farmState_Seeded.Get()), static_cast<int>(ToolType::Waterer));
        EXPECT_EQ(kind(farm->farmState_Watered.Get()), static_cast<int>(ToolType::Harvester));
        // Resting is the one state of the four with no tool to name.
        EXPECT_EQ(kind(farm->farmState_Resting.Get()), -1);
    }
}

}  // namespace
}  // namespace furrow
