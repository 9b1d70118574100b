/*
 * Checks what colour a renderer ends up drawing with, and how materials are shared, overridden,
 * copied and appended. Most tests build boxes, change a material or a property block, and read the
 * outcome back through Drawn, which collects real draws without needing a GPU. Three levels meet
 * there: the shared material, a renderer's own copy of it, and a property block that covers either
 * for one renderer. The last test builds materials, models and renderers from JSON instead and
 * checks the loaded scene.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"
#include "engine/render/RendererTypes.h"
#include "render/RenderFixture.h"

namespace furrow {
namespace {

class MaterialTest : public testing::RenderTest {
protected:
    // The mesh filter keeps its defaults, which is enough for draws to be collected. The material
    // is passed by pointer and belongs to the test.
    MeshRenderer* Box(const char* name, Material* material) {
        GameObject* go = Make(name);
        go->AddComponent<MeshFilter>();
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(material);
        return r;
    }
    // The colours the renderer hands to the GPU, one per material drawn.
    static std::vector<Color> Drawn(MeshRenderer* r) {
        // A fresh queue each time, so draws from an earlier call do not mix in. The order of the
        // result is the order in which the materials are drawn.
        RenderQueue q;
        r->Collect(q, RenderView{});
        std::vector<Color> out;
        for (const MeshDraw& d : q.meshes) out.push_back(d.color);
        return out;
    }
    static constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};
};

TEST_F(MaterialTest, PropertyBlockOverridesOneRendererWhileSharedEditsReachAll) {
    Material shared;
    shared.color = kGreen;
    MeshRenderer* a = Box("a", &shared);
    MeshRenderer* b = Box("b", &shared);

    MaterialPropertyBlock block;
    // Reading the current block before changing it keeps any overrides the renderer already has,
    // since setting a block replaces the old one.
    a->GetPropertyBlock(block);
    block.SetColor("_Color", kRed);
    a->SetPropertyBlock(block);
    EXPECT_EQ(Drawn(a), std::vector<Color>{kRed});
    EXPECT_EQ(Drawn(b), std::vector<Color>{kGreen});
    EXPECT_EQ(shared.color, kGreen) << "a block never writes the material";

    // The edit reaches b at once. The block on a still covers it, so a stays red.
    shared.SetColor("_Color", kBlue);
    EXPECT_EQ(Drawn(a), std::vector<Color>{kRed});
    EXPECT_EQ(Drawn(b), std::vector<Color>{kBlue});

    // An empty block lifts the override. The material shows through as it is now, blue, and not as
    // it was when the block was set.
    a->SetPropertyBlock(MaterialPropertyBlock{});
    EXPECT_EQ(Drawn(a), std::vector<Color>{kBlue});
}

TEST_F(MaterialTest, OwnMaterialCopyIsMadeOnceAndTouchesOnlyItsRenderer) {
    Material shared;
    shared.color = kGreen;
    MeshRenderer* a = Box("a", &shared);
    MeshRenderer* b = Box("b", &shared);
    // The first call makes the copy and puts it in the renderer's slot. Later calls return that
    // same copy, so asking again does not pile up materials or lose edits.
    Material* own = a->GetMaterial();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(a->GetMaterial(), own);
    own->color = kRed;
    EXPECT_EQ(Drawn(a), std::vector<Color>{kRed});
    EXPECT_EQ(Drawn(b), std::vector<Color>{kGreen});
    EXPECT_EQ(shared.color, kGreen);
}

TEST_F(MaterialTest, CopiesAreIndependentOfTheirSource) {
    Material m;
    m.color = kGreen;
    m.SetVector("_Glow", {1, 2, 3, 4});
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    // Changes are made on the copy and looked for in the source, in both the named vectors and the
    // plain colour field.
    auto copy = m.Copy();
    copy->SetVector("_Glow", {0, 0, 0, 0});
    copy->color = kRed;
    EXPECT_EQ(m.GetVector("_Glow"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m.color, kGreen);
    EXPECT_EQ(copy->GetTextureOffset(), Vector2(0.25f, 0.5f));
    // The texture's scale and offset can also be read as one vector, scale in x and y, offset in z
    // and w. The scale was never set, so it is 1, 1.
    EXPECT_EQ(m.GetVector("_MainTex_ST"), Vector4(1, 1, 0.25f, 0.5f));
}

TEST_F(MaterialTest, AppendedMaterialsDrawAgainAndLeaveByTheirLastRegistration) {
    Material base, glow;
    base.color = kGreen;
    glow.color = kBlue;
    MeshRenderer* r = Box("r", &base);
    r->AddMaterial(&glow);
    // The same material may be appended twice and is then drawn twice. Each removal takes away one
    // entry.
    r->AddMaterial(&glow);
    EXPECT_EQ(Drawn(r), (std::vector<Color>{kGreen, kBlue, kBlue}));
    r->RemoveMaterial(&glow);
    EXPECT_EQ(Drawn(r), (std::vector<Color>{kGreen, kBlue}));
    r->RemoveMaterial(&glow);
    // No entry is left by now, so this call changes nothing, and the base material stays.
    r->RemoveMaterial(&glow);
    EXPECT_EQ(Drawn(r), std::vector<Color>{kGreen});
}

TEST_F(MaterialTest, RenderersDisabledOrInactiveLeaveTheDrawSet) {
    Material m;
    MeshRenderer* r = Box("r", &m);
    // Looks in the list of live renderers afresh on each call. Disabling the component and
    // deactivating its object must each take it out, and undoing that must put it back.
    auto listed = [&] {
        const auto& all = RendererComponent::All();
        return std::find(all.begin(), all.end(), r) != all.end();
    };
    EXPECT_TRUE(listed());
    r->SetEnabled(false);
    EXPECT_FALSE(listed());
    r->SetEnabled(true);
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(listed());
    r->gameObject()->SetActive(true);
    EXPECT_TRUE(listed());
}

TEST_F(MaterialTest, ContentDescribesMaterialsModelsAndRenderers) {
    // The JSON names its types as text, so they are registered before any content is read.
    RegisterEngineTypes();
    RegisterRendererTypes();
    ContentLibrary library(world());
    library.AddAssets(nlohmann::json::parse(R"({"assets": [
        {"type": "Material", "name": "Grass", "color": "#33CC33", "mainTextureScale": [2, 2],
         "vectors": [{"name": "_Glow", "value": [1, 0.5, 0, 1]}]},
        {"type": "Model", "name": "Post", "parts": [
            {"type": "Cylinder", "radius": 0.1, "height": 1, "segments": 6, "position": [0, 0.5, 0]},
            {"type": "Cone", "radius": 0.15, "height": 0.3, "position": [0, 1.15, 0], "color": "#FF0000"}]}
    ]})"),
                      "assets.json");
    library.AddScene("s", nlohmann::json::parse(R"({"objects": [
        {"name": "Field", "components": [
            {"type": "MeshFilter", "shape": {"type": "Plane", "size": [10, 1, 10]}},
            {"type": "MeshRenderer", "materials": ["asset:Grass"], "castShadows": false}]},
        {"name": "Post", "components": [{"type": "MeshFilter", "model": "asset:Post"},
                                         {"type": "MeshRenderer", "materials": ["asset:Grass"]}]},
        {"name": "Eye", "tag": "MainCamera", "components": [
            {"type": "Camera", "fieldOfView": 40, "backgroundColor": "#A0D0F0", "clearFlags": "SolidColor"}]},
        {"name": "Sun", "components": [{"type": "Light", "intensity": 0.6, "shadows": true}]}
    ]})"),
                     "s.json");
    // Turns names such as asset:Grass into pointers. It follows both the assets and the scene, and
    // comes before the scene is loaded.
    library.ResolveReferences();
    world().SetBuildList(library.MakeBuildList({"s"}));
    // Index 0 is the only scene in the build list. It is loaded within this call, so its objects
    // can be found straight away.
    world().LoadSceneNow(0);

    auto* grass = library.GetAsset<Material>("Grass");
    ASSERT_NE(grass, nullptr);
    // Hex CC is 204, and 204 / 255 = 0.8.
    EXPECT_NEAR(grass->color.g, 0.8f, 1e-3f);
    EXPECT_EQ(grass->GetTextureScale(), Vector2(2, 2));
    EXPECT_EQ(grass->GetVector("_Glow"), Vector4(1, 0.5f, 0, 1));

    auto* field = world().Find("Field")->GetComponent<MeshRenderer>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->SharedMaterial(), grass);
    EXPECT_FALSE(field->castShadows);
    // Extents are half sizes: a plane 10 wide reaches 5 to each side.
    EXPECT_NEAR(field->WorldBounds().extents.x, 5.0f, 1e-5f);
    auto post = world().Find("Post")->GetComponent<MeshFilter>()->SharedMesh();
    ASSERT_NE(post, nullptr);
    // Positions give the centre of a part: the cone sits at 1.15 and is 0.3 high, so its tip is at
    // 1.15 + 0.15 = 1.3, above the cylinder's top at 1.
    EXPECT_NEAR(post->LocalBounds().Max().y, 1.3f, 1e-4f);

    ASSERT_NE(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::Main()->fieldOfView, 40.0f);
    ASSERT_NE(Light::Main(), nullptr);
    EXPECT_EQ(Light::Main()->intensity, 0.6f);
}

}  // namespace
}  // namespace furrow
