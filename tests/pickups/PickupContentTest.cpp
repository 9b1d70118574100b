// The pickup templates of the shipped content.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PickupFixture.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ProjectSettings.h"
#include "game/GameSession.h"

namespace furrow::testing {
namespace {

// Loads the real JSON into a library, checks the wiring of each template, then pops one instance
// and makes it vanish. Steps are 0.1 s, as in the fixture.
TEST_F(PickupTest, ShippedTemplatesAreWiredAndTheirVanishingPutsThemAway) {
    // Only what the pickups use, so that the test does not hang on unrelated content.
    const std::filesystem::path dir = GameSession::DefaultContentDir();
    ContentLibrary library(world());
    // The layer table is shared beyond this test, so slot 10 is named only while the content is
    // read and its references are bound, then gets its old name back.
    const std::string savedLayer = ProjectSettings::Current().layers[10];
    ProjectSettings::Current().layers[10] = "Pickup";
    for (const char* file : {"pickups", "splash", "items", "materials"}) {
        const std::string shown = std::string("assets/") + file + ".json";
        library.AddAssets(ContentLibrary::ReadJsonFile(dir / shown, shown), shown);
    }
    // Cash's is the coin that flies into unlock spots.
    const std::vector<std::string> kinds{"Wheat",   "Carrot",  "Corn",     "Flower0",
                                         "Flower1", "Sunflower", "Cash"};
    for (const std::string& kind : kinds) {
        const std::string shown = "templates/Pickup_" + kind + ".json";
        library.AddTemplate("Pickup_" + kind, ContentLibrary::ReadJsonFile(dir / shown, shown),
                            shown);
    }
    // Assets and templates name each other across files, so references are bound once all of them
    // have been added. The pointer checks below depend on it.
    library.ResolveReferences();
    ProjectSettings::Current().layers[10] = savedLayer;
    for (const std::string& kind : kinds) {
        // Names the template in failure messages, since the same checks run for seven of them.
        SCOPED_TRACE(kind);
        GameObject* go = library.FindTemplate("Pickup_" + kind);
        ASSERT_NE(go, nullptr);
        auto* t = go->GetComponent<PlantResourcePickUp>();
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->myAnimation.Get(), nullptr);
        EXPECT_NE(t->triggerCollider.Get(), nullptr);
        EXPECT_NE(t->Graphics(), nullptr);
        EXPECT_NE(t->splashPosData.Get(), nullptr);
        EXPECT_NE(t->absorbSplashScaleData.Get(), nullptr);
        ASSERT_NE(t->inventoryItem.Get(), nullptr);
        EXPECT_EQ(t->value, 1);

        // Works on an instance, so popping and vanishing leave the template as it was loaded.
        ResourcePickup* p = ResourcePickup::Create(t, 1, 1.0f);
        ASSERT_NE(p, nullptr);
        p->SendPickSplash(Vector3(0.0f));
        Steps(10);
        p->Deactivate();
        EXPECT_TRUE(p->IsDeactivating());
        // The clip is checked one frame after Deactivate. Nine more frames make 1 s in all, by
        // which time it must have ended and both the model and the root must be switched off.
        Steps(1);
        EXPECT_TRUE(p->myAnimation->IsPlaying("Pickup_Deactivate"));
        Steps(9);
        EXPECT_FALSE(p->myAnimation->IsPlaying("Pickup_Deactivate"));
        EXPECT_FALSE(p->Graphics()->gameObject()->ActiveSelf());
        EXPECT_FALSE(p->gameObject()->ActiveSelf());
    }
}

}  // namespace
}  // namespace furrow::testing
