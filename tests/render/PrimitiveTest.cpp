/*
 * Checks the triangle meshes built from primitive shapes, and the model that merges several of
 * them, by geometry instead of stored vertex lists. ExpectWellFormed() tests indices, normals and
 * winding triangle by triangle. SignedVolume() then adds up the whole mesh, so a hole, a wrong
 * size or an inward face shows as a volume outside the expected range. The remaining tests cover
 * bounds, flat shapes and the sharing of equal meshes.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/Model.h"

namespace furrow {
namespace {

// The other parameters keep their defaults, and the volumes below depend on them: the cylinder's
// 0.75 fits a radius of 0.5 and a height of 1.
PrimitiveShape Shape(PrimitiveType type) {
    PrimitiveShape s;
    s.type = type;
    return s;
}

// Divergence theorem: positive, and the enclosed volume, when every face points outward.
float SignedVolume(const Mesh& m) {
    // Each triangle forms a tetrahedron with the origin, and one facing inward subtracts. For the
    // 1 x 2 x 3 box, the top face has area 3 at height 1 and adds 3 * 1 / 3 = 1; six such faces
    // give 6. The sum is kept in double to limit rounding.
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3& a = m.vertices[m.indices[i]].position;
        const Vector3& b = m.vertices[m.indices[i + 1]].position;
        const Vector3& c = m.vertices[m.indices[i + 2]].position;
        v += Dot(a, Cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

struct ShapeCase {
    const char* name;
    PrimitiveShape shape;
    float minVolume, maxVolume;  // the low-poly volume lies a little inside the round one
};

std::vector<ShapeCase> ClosedShapes() {
    std::vector<ShapeCase> cases;
    PrimitiveShape box = Shape(PrimitiveType::Box);
    box.size = {1, 2, 3};
    cases.push_back({"box", box, 5.999f, 6.001f});
    // Twelve sides: the polygon's area is 3 r².
    PrimitiveShape cyl = Shape(PrimitiveType::Cylinder);
    cases.push_back({"cylinder", cyl, 0.7499f, 0.7501f});
    // A third of the cylinder with the same base and height: 0.75 / 3.
    cases.push_back({"cone", Shape(PrimitiveType::Cone), 0.2499f, 0.2501f});
    // The round volume for radius 0.5 is 0.5236; the faceted mesh may lose up to a fifth of it but
    // never exceed it.
    cases.push_back({"sphere", Shape(PrimitiveType::Sphere), 0.80f * 0.5236f, 0.5236f});
    PrimitiveShape capsule = Shape(PrimitiveType::Capsule);
    // Height counts end to end, so a straight part of 1 remains between the caps: 0.785 for it
    // plus 0.524 for the two half spheres makes 1.309.
    capsule.height = 2.0f;
    cases.push_back({"capsule", capsule, 0.80f * 1.309f, 1.309f});
    PrimitiveShape ring = Shape(PrimitiveType::Ring);
    // The same twelve-sided area with the hole taken out: 3 * (1 - 0.25) * 0.2 = 0.45, and a
    // quarter of that for the 90 degree arc.
    ring.radius = 1.0f;
    ring.innerRadius = 0.5f;
    ring.height = 0.2f;
    cases.push_back({"ring", ring, 0.4499f, 0.4501f});
    ring.arc = 90.0f;
    cases.push_back({"ring quarter", ring, 0.1124f, 0.1126f});
    PrimitiveShape torus = Shape(PrimitiveType::Torus);
    // The round torus holds 2 * pi² * 1 * 0.25² = 1.2337, and half of that at 180 degrees.
    torus.radius = 1.0f;
    torus.tubeRadius = 0.25f;
    cases.push_back({"torus", torus, 0.75f * 1.2337f, 1.2337f});
    torus.arc = 180.0f;
    cases.push_back({"torus half", torus, 0.75f * 0.6169f, 0.6169f});
    return cases;
}

// The order matters: the index checks come first because the loop below uses the indices
// unchecked. A failed ASSERT ends only this helper, and the caller carries on.
void ExpectWellFormed(const Mesh& m) {
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        EXPECT_NEAR(Magnitude(a.normal), 1.0f, 1e-4f);
        // Flat: the face normal agrees with the winding the renderer culls by.
        Vector3 face = Normalized(Cross(b.position - a.position, c.position - a.position));
        // 0.999 allows about 2.5 degrees between the normal and the face; reversed winding gives
        // about -1.
        for (const MeshVertex* v : {&a, &b, &c}) ASSERT_GT(Dot(face, v->normal), 0.999f);
    }
}

TEST(PrimitiveTest, ClosedShapesAreWellFormedAndFaceOutward) {
    for (const ShapeCase& c : ClosedShapes()) {
        SCOPED_TRACE(c.name);
        auto mesh = Mesh::Build(c.shape);
        ExpectWellFormed(*mesh);
        float v = SignedVolume(*mesh);
        EXPECT_GE(v, c.minVolume);
        EXPECT_LE(v, c.maxVolume);
    }
}

TEST(PrimitiveTest, FlatShapesFaceTheirDocumentedSide) {
    struct Flat {
        PrimitiveType type;
        Vector3 normal;
    };
    for (Flat f : {Flat{PrimitiveType::Plane, {0, 1, 0}}, Flat{PrimitiveType::Quad, {0, 0, -1}}}) {
        PrimitiveShape s = Shape(f.type);
        // Unequal sides make sure that scaling leaves the normals alone.
        s.size = {2, 3, 4};
        auto mesh = Mesh::Build(s);
        ExpectWellFormed(*mesh);
        EXPECT_EQ(mesh->TriangleCount(), 2u);
        for (const MeshVertex& v : mesh->vertices) EXPECT_TRUE(VecEquals(v.normal, f.normal));
    }
}

TEST(PrimitiveTest, BoundsFollowTheParameters) {
    PrimitiveShape box = Shape(PrimitiveType::Box);
    box.size = {1, 2, 3};
    auto m = Mesh::Build(box);
    EXPECT_EQ(m->TriangleCount(), 12u);
    EXPECT_TRUE(VecEquals(m->LocalBounds().center, Vector3(0.0f)));
    EXPECT_TRUE(VecEquals(m->LocalBounds().extents, Vector3(0.5f, 1.0f, 1.5f)));

    PrimitiveShape capsule = Shape(PrimitiveType::Capsule);
    capsule.radius = 0.5f;
    capsule.height = 3.0f;
    Bounds b = Mesh::Build(capsule)->LocalBounds();
    EXPECT_NEAR(b.extents.y, 1.5f, 1e-5f) << "height is end to end";
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
}

TEST(PrimitiveTest, EqualShapesShareOneMeshAndOthersDoNot) {
    PrimitiveShape a = Shape(PrimitiveType::Cylinder), b = a;
    b.segments = 8;
    EXPECT_EQ(Mesh::Primitive(a), Mesh::Primitive(a));
    EXPECT_NE(Mesh::Primitive(a), Mesh::Primitive(b));
}

TEST(PrimitiveTest, ModelMergesItsPlacedColouredParts) {
    Model model;
    ModelPart body;
    body.type = PrimitiveType::Box;
    body.size = {2, 1, 4};
    body.color = {1, 0, 0, 1};
    ModelPart wheel;
    wheel.type = PrimitiveType::Cylinder;
    wheel.radius = 0.5f;
    wheel.height = 0.2f;
    wheel.position = {1.1f, -0.5f, 1.5f};
    wheel.rotation = FromEuler(0, 0, 90);
    wheel.scale = {1, 1, 1};
    wheel.color = {0, 0, 0, 1};
    ModelPart mirrored = wheel;
    mirrored.position.x = -1.1f;
    // A negative scale reverses the winding of the triangles, so merging has to turn them back.
    mirrored.scale = {-1, 1, 1};
    model.parts = {body, wheel, mirrored};

    auto mesh = model.GetMesh();
    ExpectWellFormed(*mesh);
    // The body holds 8 and each wheel 3 * 0.25 * 0.2 = 0.15, together 8.3. An inside-out mirrored
    // wheel would cancel the other one and leave 8.0.
    EXPECT_GT(SignedVolume(*mesh), 8.2f) << "a mirrored part must not turn inside out";
    size_t red = 0, black = 0;
    for (const MeshVertex& v : mesh->vertices) (v.color.r == 1.0f ? red : black)++;
    // The box's 12 triangles with three vertices each: corners are not shared, so each face keeps
    // its own flat normal.
    EXPECT_EQ(red, 36u);
    EXPECT_EQ(black, mesh->vertices.size() - 36u);
    // Wheels lie on their side (axis along x) and reach 0.5 below their centre.
    EXPECT_NEAR(mesh->LocalBounds().Min().y, -1.0f, 1e-4f);
    // The wheel's centre at 1.1 plus half its thickness of 0.2; the body alone ends at 1.0.
    EXPECT_NEAR(mesh->LocalBounds().Max().x, 1.2f, 1e-4f);
    EXPECT_EQ(model.GetMesh(), mesh) << "built once";
}

}  // namespace
}  // namespace furrow
