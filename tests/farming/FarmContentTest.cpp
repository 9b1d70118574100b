// The farm as the level's content writes it: every registered name read back from JSON.
#include <nlohmann/json.hpp>

#include "FarmFixture.h"
#include "engine/content/ContentLibrary.h"
#include "game/farming/PlantPointer.h"

namespace furrow {
namespace {

using json = nlohmann::json;
using testing::FarmTest;

// A plant template with two growth stages, the fully grown one first. References are written as an
// object path from the template's root, then a colon and a component type; the path without a
// type, as for the colliders, names the object itself. Some point at children listed further down,
// so they can be resolved only once the whole tree exists. Keys must keep their exact spelling,
// because they are matched by name.
const char* kPlant = R"({
  "name": "Carrot",
  "components": [{"type": "Plant", "maxHealth": 6, "autoWaterDuration": 2.5,
                  "OneTimeUse": false, "disableOnParentDisable": false,
                  "unseededState": {"graphics": "Carrot/Bare:PlantGraphics_Unseeded"},
                  "states": [{"graphics": "Carrot/Big:PlantGraphic_Seeded", "healthThreshold": 1,
                              "scaleRange": [0.5, 1]},
                             {"graphics": "Carrot/Small:PlantGraphic_Seeded",
                              "healthThreshold": 0.4, "scaleRange": [0.2, 0.5]}],
                  "pivot": "Carrot/Pivot:Transform", "graphicAnimation": "Carrot/Pivot:Animation",
                  "colliders": "Carrot/Colliders", "scaler": "Carrot/Pivot:Scaler"}],
  "children": [
    {"name": "Bare", "components": [{"type": "PlantGraphics_Unseeded",
                                     "localPosOnDisable": [0, -1, 0], "onDiableAcationTime": 0.3}]},
    {"name": "Big", "components": [{"type": "PlantGraphic_Seeded"}]},
    {"name": "Small", "components": [{"type": "PlantGraphic_Seeded"}]},
    {"name": "Pivot", "components": [{"type": "Animation", "playAutomatically": false},
                                     {"type": "Scaler", "targetScale": [1.2, 1.2, 1.2],
                                      "duration": 0.25}]},
    {"name": "Colliders", "components": [{"type": "PlantPointer", "plant": "Carrot:Plant"}]}]
})";

// One farm with a single patch. The grid of 2 x 1 x 3 gives six plants, and the prefab entry
// reaches the plant through the template: prefix instead of a path in the scene. The Min and Max
// children mark the corners of the planting area, and the zero offset range leaves the plants
// without random shift.
const char* kScene = R"({"objects": [{
  "name": "Farm",
  "components": [
    {"type": "FarmState_Empty", "threshold": 0.75},
    {"type": "FarmState_Seeded", "wateredThreshold": 0.5},
    {"type": "FarmState_Watered", "cutThreshold": 0.6, "dropRequiredPlantCount": 2,
     "dropCount": 3, "dropValue": 4},
    {"type": "FarmState_Resting", "duration": 6},
    {"type": "UnlockReporter", "data": {"prefsKey": "farm_test", "isObjectLockedByDefault": false}},
    {"type": "UnlockableHandler", "unlocker": "Farm:UnlockReporter"},
    {"type": "FarmDataContainer", "unlockableHandler": "Farm:UnlockableHandler",
     "center": "Farm:Transform", "FarmRadious": 7},
    {"type": "Farm", "initialState": "Farm:FarmState_Empty",
     "farmState_Empty": "Farm:FarmState_Empty", "farmState_Seeded": "Farm:FarmState_Seeded",
     "farmState_Watered": "Farm:FarmState_Watered", "farmState_Resting": "Farm:FarmState_Resting",
     "data": "Farm:FarmDataContainer"},
    {"type": "FarmPointer", "farm": "Farm:Farm"}],
  "children": [{
    "name": "Patch",
    "components": [
      {"type": "PlantSpawner", "timing": "NON", "prefabs": ["template:Carrot:Plant"],
       "gridSize": {"x": 2, "y": 1, "z": 3}, "offsetRange": [0, 0],
       "minPos": "Farm/Patch/Min:Transform", "maxPos": "Farm/Patch/Max:Transform", "delay": 0.1},
      {"type": "FarmPatch"},
      {"type": "FarmPatchGraphics", "flatState": {"mesh": {"type": "Plane"}},
       "plowedState": {"mesh": {"type": "Box"}}, "seededColor": [0, 0, 0, 1],
       "wateredColor": [1, 1, 1, 1], "seededPosition": [0, -0.1, 0]}],
    "children": [{"name": "Min"}, {"name": "Max", "position": [2, 1, 3]}]}]}]})";

// Uses the fixture for its engine and world alone. BuildFarm is not called, so the fixture's own
// farm pointers stay null and everything is reached through the loaded scene.
TEST_F(FarmTest, AFarmLoadsFromContentAndSpawnsWhenUnlocked) {
    ContentLibrary library(world());
    library.AddTemplate("Carrot", json::parse(kPlant), "Carrot.json");
    library.AddScene("farm", json::parse(kScene), "farm.json");
    // Runs after both the template and the scene are added, because the scene's spawner refers to
    // the template.
    library.ResolveReferences();
    world().SetBuildList(library.MakeBuildList({"farm"}));
    world().LoadSceneNow(0);

    Farm* loaded = world().Find("Farm")->GetComponent<Farm>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FLOAT_EQ(loaded->data->FarmRadious, 7.0f);
    auto* wateredState = loaded->farmState_Watered.Get();
    EXPECT_EQ(wateredState->dropCount, 3);
    // The plants appear within this call: they are counted before another frame runs. The frame
    // after that lets the farm enter its first state.
    loaded->data->unlockableHandler->Unlocker()->ReportUnlocked();
    ASSERT_EQ(loaded->Plants().size(), 6u);
    Frames(1);
    EXPECT_EQ(loaded->CurrentState()->State(), S::empty);

    Plant* plant = loaded->Plants()[0];
    EXPECT_EQ(plant->MaxHealth(), 6);
    EXPECT_EQ(plant->states.size(), 2u);
    // The template's pointer named its own plant. In a spawned copy it must lead to that copy and
    // not back to the template.
    EXPECT_EQ(plant->colliders->GetComponent<PlantPointer>()->GetPlant(), plant);
    // The patch sums its plants: six with a maximum health of 6 make 36.
    EXPECT_EQ(loaded->Patches()[0]->MaxHealth(), 36);

    // Four of six stay below the 0.75 threshold; the fifth passes it and seeds the sixth.
    for (int i = 0; i < 4; ++i) loaded->Plants()[static_cast<size_t>(i)]->SetIsSeeded(true);
    // Four of six is about 0.67, still under 0.75.
    EXPECT_EQ(loaded->CurrentState()->State(), S::empty);
    // Five of six is about 0.83, over the threshold, and the state changes within the call without
    // a frame in between.
    loaded->Plants()[4]->SetIsSeeded(true);
    EXPECT_EQ(loaded->CurrentState()->State(), S::seeded);
}

}  // namespace
}  // namespace furrow
