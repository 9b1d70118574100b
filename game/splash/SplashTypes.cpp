/*
 * Tells the content system how to build the splash types from data. Each Describe maps content
 * keys to the members of a small offset struct, and the FieldTraits specialisation turns a role
 * name into a SplashCamera. RegisterSplashTypes then registers the components and assets that
 * carry such fields, placing bases ahead of the types that inherit from them.
 */
#include "game/splash/SplashTypes.h"

#include <string>

#include "engine/content/FieldTraits.h"
#include "engine/ui/SpriteFieldTraits.h"
#include "game/core/CoreKitTypes.h"
#include "game/splash/LevelSplashObject.h"
#include "game/splash/SplashCamera.h"
#include "game/splash/SplashData.h"
#include "game/splash/SplashData2D.h"
#include "game/splash/SplashData3D.h"
#include "game/splash/SplashHandler.h"
#include "game/splash/SplashObject.h"
#include "game/splash/SplashObject2D.h"
#include "game/splash/SplashObject3D.h"
#include "game/splash/Splasher.h"

namespace furrow {

// Content names the splash handler's cameras by role: "world", "ui", or null for none.
template <>
struct FieldTraits<SplashCamera> : CopyByValue<SplashCamera> {
    static void Read(const nlohmann::json& j, SplashCamera& camera, const FieldReader& r) {
        // Null is a valid value: it overwrites whatever camera was there with a default one.
        if (j.is_null()) {
            camera = SplashCamera();
            return;
        }
        // Checked before the conversion, because get<std::string> throws its own type error on a
        // non-string, which would not name the accepted roles.
        if (!j.is_string()) r.Fail(std::string("expected \"world\" or \"ui\", got ") + JsonKind(j));
        const std::string role = j.get<std::string>();
        // The match is exact and case-sensitive: "ui" is accepted, while "UI" ends in the failure
        // below.
        if (role == "world")
            camera = SplashCamera::OfRole(SplashCamera::Role::World);
        else if (role == "ui")
            camera = SplashCamera::OfRole(SplashCamera::Role::UI);
        else
            r.Fail("unknown camera '" + role + "' (expected \"world\" or \"ui\")");
    }
};

// The string is the key used in content and the member pointer says where the value goes, so
// renaming a key here means changing the content as well.
void SingleAxisOffsetData::Describe(StructFields<SingleAxisOffsetData>& fields) {
    fields.Field("offsetMultiplier", &SingleAxisOffsetData::offsetMultiplier)
        .Field("offsetRange", &SingleAxisOffsetData::offsetRange);
}

// Shares the multiplier key with the struct above but takes a curve where that one takes a range.
void SingleAxisDynamicOffsetData::Describe(StructFields<SingleAxisDynamicOffsetData>& fields) {
    fields.Field("offsetMultiplier", &SingleAxisDynamicOffsetData::offsetMultiplier)
        .Field("offsetCurve", &SingleAxisDynamicOffsetData::offsetCurve);
}

// The axes are structs described above, so the keys nest: XAxis holds its own offsetMultiplier and
// offsetRange.
void WorldSpaceOffsetData::Describe(StructFields<WorldSpaceOffsetData>& fields) {
    fields.Field("XAxis", &WorldSpaceOffsetData::XAxis)
        .Field("YAxis", &WorldSpaceOffsetData::YAxis)
        .Field("ZAxis", &WorldSpaceOffsetData::ZAxis);
}

void WorldSpaceDynamicOffsetData::Describe(StructFields<WorldSpaceDynamicOffsetData>& fields) {
    fields.Field("XAxis", &WorldSpaceDynamicOffsetData::XAxis)
        .Field("YAxis", &WorldSpaceDynamicOffsetData::YAxis)
        .Field("ZAxis", &WorldSpaceDynamicOffsetData::ZAxis);
}

void RegisterSplashTypes() {
    // The flag is set before anything is registered, so a repeated or nested call returns at once
    // and no type is registered twice.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCoreKitTypes();  // the pooled base

    using Tamarind::Splash::Splasher;
    RegisterComponent<Splasher>("Tamarind.Splash.Splasher");
    RegisterComponent<SplashHandler>("SplashHandler")
        .Inherit<Splasher>()
        .Field("splashObject2DPrefab", &SplashHandler::splashObject2DPrefab)
        .Field("splashObject3DPrefab", &SplashHandler::splashObject3DPrefab)
        .Field("myCanvas", &SplashHandler::myCanvas)
        .Field("mainCanvasRect", &SplashHandler::mainCanvasRect)
        .Field("worldCamera", &SplashHandler::worldCamera)
        .Field("uiCamera", &SplashHandler::uiCamera);

    // This is furrow's own SplashObject. The using-declaration above brings in only Splasher, so
    // the kit's class of the same name is not meant here.
    RegisterComponent<SplashObject>("SplashObject").Inherit<PooledMonobehaviour>();
    RegisterComponent<SplashObject2D>("SplashObject2D")
        .Inherit<SplashObject>()
        .Field("myImage", &SplashObject2D::myImage)
        .Field("myRectransform", &SplashObject2D::myRectransform)
        .Field("imageRectransform", &SplashObject2D::imageRectransform);
    RegisterComponent<LevelSplashObject>("LevelSplashObject")
        .Inherit<SplashObject2D>()
        .Field("lvlText", &LevelSplashObject::lvlText);
    RegisterComponent<SplashObject3D>("SplashObject3D").Inherit<SplashObject>();

    // These five fields are listed once here; the 2D and 3D data take them over through Inherit
    // and add only their own.
    RegisterAsset<SplashData>("SplashData")
        .Field("durationRange", &SplashData::durationRange)
        .Field("lerpCurves", &SplashData::lerpCurves)
        .Field("lerpOffset", &SplashData::lerpOffset)
        .Field("startOffset", &SplashData::startOffset)
        .Field("endOffset", &SplashData::endOffset);
    RegisterAsset<SplashData2D>("SplashData2D")
        .Inherit<SplashData>()
        .Field("imageSize", &SplashData2D::imageSize)
        .Field("splashSprite", &SplashData2D::splashSprite)
        .Field("startPosConverterCamera", &SplashData2D::startPosConverterCamera)
        .Field("endPosConverterCamera", &SplashData2D::endPosConverterCamera);
    RegisterAsset<SplashData3D>("SplashData3D")
        .Inherit<SplashData>()
        .Field("graphic", &SplashData3D::graphic);
}

}  // namespace furrow
