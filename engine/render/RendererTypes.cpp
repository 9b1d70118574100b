/*
 * Maps the text names used in content to the C++ members of the renderer's structs, enums, assets
 * and components. The Describe functions list the fields of plain structs that sit inside other
 * content, while RegisterRendererTypes covers the types that are registered by name. The shape
 * fields are listed once, in PrimitiveShape::DescribeInto, and shared by the shape itself and by
 * model parts. Renaming a string here changes what content has to say; renaming a member does not.
 */
#include "engine/render/RendererTypes.h"

#include "engine/content/FieldTraits.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/PrimitiveShape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace furrow {

// The struct type is deduced from f, so this instantiates the shared list for PrimitiveShape
// itself.
void PrimitiveShape::Describe(StructFields<PrimitiveShape>& f) {
    DescribeInto(f);
}

// The shared list takes &ModelPart::type, &ModelPart::size and so on, so ModelPart must offer
// members with the shape's names and types. A field added to DescribeInto therefore needs a
// matching member here, or this call stops compiling. A part's placement and colour follow as
// fields beside the shape's, not nested under a key of their own.
void ModelPart::Describe(StructFields<ModelPart>& f) {
    PrimitiveShape::DescribeInto(f);
    f.Field("position", &ModelPart::position);
    f.Field("rotation", &ModelPart::rotation);
    f.Field("scale", &ModelPart::scale);
    f.Field("color", &ModelPart::color);
}

void MaterialVector::Describe(StructFields<MaterialVector>& f) {
    f.Field("name", &MaterialVector::name);
    f.Field("value", &MaterialVector::value);
}

void RegisterRendererTypes() {
    static bool done = false;
    if (done) return;
    // Raised before the first registration, so a nested call cannot start a second round.
    done = true;

    // A new shape needs an entry here as well as its enumerator, since these strings are the names
    // given to the values.
    RegisterEnum<PrimitiveType>({{"None", PrimitiveType::None},
                                 {"Box", PrimitiveType::Box},
                                 {"Cylinder", PrimitiveType::Cylinder},
                                 {"Cone", PrimitiveType::Cone},
                                 {"Sphere", PrimitiveType::Sphere},
                                 {"Capsule", PrimitiveType::Capsule},
                                 {"Plane", PrimitiveType::Plane},
                                 {"Quad", PrimitiveType::Quad},
                                 {"Ring", PrimitiveType::Ring},
                                 {"Torus", PrimitiveType::Torus}});
    RegisterEnum<CameraClearFlags>({{"SolidColor", CameraClearFlags::SolidColor},
                                    {"Depth", CameraClearFlags::Depth},
                                    {"Nothing", CameraClearFlags::Nothing}});
    // TextMesh takes the column from the value as % 3 and the row as / 3, so the enumerators'
    // numbers matter as well as their names: MiddleRight has to be 5, which gives column 2 and row
    // 1.
    RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                              {"UpperCenter", TextAnchor::UpperCenter},
                              {"UpperRight", TextAnchor::UpperRight},
                              {"MiddleLeft", TextAnchor::MiddleLeft},
                              {"MiddleCenter", TextAnchor::MiddleCenter},
                              {"MiddleRight", TextAnchor::MiddleRight},
                              {"LowerLeft", TextAnchor::LowerLeft},
                              {"LowerCenter", TextAnchor::LowerCenter},
                              {"LowerRight", TextAnchor::LowerRight}});

    // mainTextureScale and mainTextureOffset are registered as two separate fields, whereas the
    // renderers ask for the texture transform as one four-part vector, "_MainTex_ST".
    RegisterAsset<Material>("Material")
        .Field("color", &Material::color)
        .Field("mainTextureScale", &Material::mainTextureScale)
        .Field("mainTextureOffset", &Material::mainTextureOffset)
        .Field("vectors", &Material::vectors)
        .Field("unlit", &Material::unlit);
    RegisterAsset<Model>("Model").Field("parts", &Model::parts);

    RegisterComponent<MeshFilter>("MeshFilter")
        .Field("shape", &MeshFilter::shape)
        .Field("model", &MeshFilter::model);
    // This class has pure virtual methods and cannot be created by itself; it is registered so
    // that the four renderer kinds below can inherit its three fields. The content key is
    // "materials" although the member is sharedMaterials. The enabled flag and the property block
    // are not among these fields.
    RegisterComponent<RendererComponent>("RendererComponent")
        .Field("materials", &RendererComponent::sharedMaterials)
        .Field("extraMaterials", &RendererComponent::extraMaterials)
        .Field("castShadows", &RendererComponent::castShadows);
    RegisterComponent<MeshRenderer>("MeshRenderer").Inherit<RendererComponent>();
    // The inherited material and shadow fields come first, then the line's own, so a line is
    // described by both sets together.
    RegisterComponent<LineRenderer>("LineRenderer")
        .Inherit<RendererComponent>()
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
    // The color here is multiplied with the material's or property block's colour when drawing; it
    // does not replace it. The sprite picture is not in this list, and without one a plain
    // coloured quad is drawn.
    RegisterComponent<SpriteRenderer>("SpriteRenderer")
        .Inherit<RendererComponent>()
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    // SetText is passed without a cast, which works as long as the method has a single overload; a
    // second one would need a static_cast to choose between them.
    RegisterComponent<TextMesh>("TextMesh")
        .Inherit<RendererComponent>()
        .Field("text", &TextMesh::text)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("color", &TextMesh::color)
        .Field("anchor", &TextMesh::anchor)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Method("SetText", &TextMesh::SetText);

    // The depth field is a member of the camera and separate from the Depth value of clearFlags,
    // which is one of the three names registered above.
    RegisterComponent<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
    RegisterComponent<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambientColor", &Light::ambientColor)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowDistance", &Light::shadowDistance);
}

}  // namespace furrow
