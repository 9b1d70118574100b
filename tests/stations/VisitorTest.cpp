// Which colliders count as visitors of a station.
#include "StationFixture.h"

namespace furrow::testing {
namespace {

// One row of the table below. Each rejected row breaks a single condition (layer, body or
// inventory) and keeps the others, so a failure points to the check that went wrong.
struct VisitorCase {
    const char* name;
    int layer;
    uint32_t mask;
    bool body;
    bool inventory;
    bool colliderOnChild;
    bool accepted;
    // GoogleTest finds this when it prints a parameter, so a failure names the case instead of
    // dumping its bytes.
    friend void PrintTo(const VisitorCase& c, std::ostream* os) { *os << c.name; }
};

// The station fixture supplies the engine and physics, set up afresh for each case.
class VisitorTest : public StationTest, public ::testing::WithParamInterface<VisitorCase> {};

TEST_P(VisitorTest, TheInventoryOnTheAttachedBodyOfALayerInTheMask) {
    const VisitorCase& c = GetParam();
    GameObject* root = GameObject::Create("Visitor");
    root->SetLayer(c.layer);
    if (c.body) root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    PlayerInventory* inventory = c.inventory ? root->AddComponent<PlayerInventory>() : nullptr;
    GameObject* holder = root;
    // The child has the same layer but no body of its own, so the visitor can only be found
    // through the root's body.
    if (c.colliderOnChild) {
        holder = GameObject::Create("Part");
        holder->SetLayer(c.layer);
        holder->transform()->SetParent(root->transform(), false);
    }
    auto* collider = holder->AddComponent<SphereCollider>();
    Tamarind::Inventory::IInventory* found = SellStationActivator::FindVisitor(collider, {c.mask});
    // A rejected row may still own an inventory, so the expected result is null and not the
    // inventory pointer.
    if (c.accepted)
        EXPECT_EQ(found, inventory);
    else
        EXPECT_EQ(found, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Colliders, VisitorTest,
    ::testing::Values(
        VisitorCase{"a seller on a layer in the mask", 7, 1u << 7, true, true, false, true},
        // Before, the masked value was tested as a signed number, so layer 31 never counted.
        VisitorCase{"layer 31 with its bit set", 31, 1u << 31, true, true, false, true},
        VisitorCase{"a part of the seller's body", 7, 1u << 7, true, true, true, true},
        VisitorCase{"a layer outside the mask", 8, 1u << 7, true, true, false, false},
        VisitorCase{"no attached body", 7, 1u << 7, false, true, false, false},
        VisitorCase{"a body without an inventory", 7, 1u << 7, true, false, false, false}));

TEST(StationVisitor, NoColliderIsNoVisitor) {
    EXPECT_EQ(SellStationActivator::FindVisitor(nullptr, LayerMask::Everything()), nullptr);
    // A mask has bits 0 to 31. Layers 32 and -1 must be refused even when every bit is set, as
    // shifting by either amount is undefined.
    EXPECT_FALSE(StationActivator_Base<>::IsInLayerMask(LayerMask::Everything(), 32));
    EXPECT_FALSE(StationActivator_Base<>::IsInLayerMask(LayerMask::Everything(), -1));
}

}  // namespace
}  // namespace furrow::testing
