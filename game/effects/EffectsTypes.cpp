/*
 * Ties the names used in content to the effect classes, their fields, their callable methods and
 * their enum values, all in one function that does its work on the first call only. Each entry
 * pairs a string with a member pointer: the compiler checks the pointer, but nothing here checks
 * the string. A member that is not listed, such as a running timer, has no name for content to set
 * it by.
 */
#include "game/effects/EffectsTypes.h"

#include "engine/content/FieldTraits.h"
#include "game/effects/AffordableGlow.h"
#include "game/effects/CameraFacer.h"
#include "game/effects/ColorToMaterialDatabase.h"
#include "game/effects/GeometricFormula.h"
#include "game/effects/GlowLine.h"
#include "game/effects/LevelEffects.h"
#include "game/effects/MaterialProvider.h"
#include "game/effects/MaterialTiling.h"
#include "game/effects/ObjectCuller.h"
#include "game/effects/ObjectFollower.h"
#include "game/effects/OnScreenFollower.h"
#include "game/effects/ParticleSystemColorSetter.h"
#include "game/effects/RandomTextSetter.h"
#include "game/effects/RendererColorSetter.h"
#include "game/effects/RendererMaterialSetter.h"
#include "game/effects/SelfDisabler.h"
#include "game/effects/SplashManager.h"
#include "game/effects/SplashSolo.h"
#include "game/effects/TextureMover.h"
#include "game/effects/TransformRandomizer.h"
#include "game/effects/UpFacer.h"
#include "game/effects/VelmontBounds.h"
#include "game/produce/StackLayout_Grid3D.h"

namespace furrow {

void RegisterEffectsTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a further call returns at once and no name is registered
    // twice.
    done = true;
    using PSC = ParticleSystemColorSetter;
    // Content spells these modes as words, so the enumerators can be reordered in C++ without
    // touching it, while changing one of the strings cannot.
    RegisterEnum<PSC::ColorModeEnum>({{"start", PSC::ColorModeEnum::start},
                                      {"lifetime", PSC::ColorModeEnum::lifetime},
                                      {"material", PSC::ColorModeEnum::material}});
    RegisterEnum<FollowSpace>({{"world", FollowSpace::world}, {"self", FollowSpace::self}});

    // Glow is registered as a method so that it can be called by name; AffordableGlow calls the
    // same method directly from code.
    RegisterComponent<GlowLine>("GlowLine")
        .Field("IncludeChildren", &GlowLine::IncludeChildren)
        .Field("Duration", &GlowLine::Duration)
        .Method("Glow", &GlowLine::Glow);
    RegisterComponent<PSC>("ParticleSystemColorSetter").Field("colorDatas", &PSC::colorDatas);
    // No fields are listed, so content can place this component but has nothing to set on it.
    RegisterComponent<MaterialProvider>("MaterialProvider");
    // An asset, not a component, so that several setters can refer to one database. The order of
    // colorMaterialPairs matters: the lookup stops at the first pair with the wanted colour, and a
    // later duplicate is not reached. The fields inside a pair are named by
    // ColorMaterialPair::Describe.
    RegisterAsset<ColorToMaterialDatabase>("ColorToMaterialDatabase")
        .Field("colorMaterialPairs", &ColorToMaterialDatabase::colorMaterialPairs);
    RegisterComponent<RendererMaterialSetter>("RendererMaterialSetter")
        .Field("renderers", &RendererMaterialSetter::renderers)
        .Field("colorToMaterialDatabase", &RendererMaterialSetter::colorToMaterialDatabase);
    RegisterComponent<RendererColorSetter>("RendererColorSetter")
        .Field("renderers", &RendererColorSetter::renderers);
    RegisterComponent<TextureMover>("TextureMover")
        .Field("renderer", &TextureMover::renderer)
        .Field("moveAmount", &TextureMover::moveAmount);
    RegisterComponent<MaterialTiling>("MaterialTiling").Field("Speed", &MaterialTiling::Speed);
    // Position, eulerAngles and scale follow one pattern, a field with its own min and max; a new
    // group needs all three names listed here.
    RegisterComponent<TransformRandomizer>("TransformRandomizer")
        .Field("target", &TransformRandomizer::target)
        .Field("randomizeOnStart", &TransformRandomizer::randomizeOnStart)
        .Field("position", &TransformRandomizer::position)
        .Field("minPosition", &TransformRandomizer::minPosition)
        .Field("maxPosition", &TransformRandomizer::maxPosition)
        .Field("eulerAngles", &TransformRandomizer::eulerAngles)
        .Field("minEulerAngles", &TransformRandomizer::minEulerAngles)
        .Field("maxEulerAngles", &TransformRandomizer::maxEulerAngles)
        .Field("scale", &TransformRandomizer::scale)
        .Field("minScale", &TransformRandomizer::minScale)
        .Field("maxScale", &TransformRandomizer::maxScale)
        .Method("Randomize", &TransformRandomizer::Randomize);
    RegisterComponent<SplashSolo>("SplashSolo")
        .Field("durationRange", &SplashSolo::durationRange)
        .Field("heightRange", &SplashSolo::heightRange)
        .Field("crossAmount", &SplashSolo::crossAmount)
        .Field("scaleCurve", &SplashSolo::scaleCurve);
    RegisterComponent<SplashManager>("SplashManager")
        .Field("splashSolo", &SplashManager::splashSolo)
        .Field("dummyStart", &SplashManager::dummyStart)
        .Field("dummyEnd", &SplashManager::dummyEnd);

    // The public camera member is left out on purpose of use: Start overwrites it with the main
    // camera, so a value from content would not last.
    RegisterComponent<CameraFacer>("CameraFacer");
    // What the pooled base has registered comes in through Inherit and is not listed again; the
    // base itself is not registered in this function.
    RegisterComponent<ObjectFollower>("ObjectFollower")
        .Inherit<PooledMonobehaviour>()
        .Field("target", &ObjectFollower::target)
        .Field("properties", &ObjectFollower::properties)
        .Field("smoothTime", &ObjectFollower::smoothTime);
    RegisterComponent<OnScreenFollower>("OnScreenFollower")
        .Field("target", &OnScreenFollower::target)
        .Field("camera", &OnScreenFollower::camera)
        .Field("worldOffset", &OnScreenFollower::worldOffset)
        .Field("viewportOffset", &OnScreenFollower::viewportOffset);
    RegisterComponent<UpFacer>("UpFacer").Field("space", &UpFacer::space);
    RegisterComponent<ObjectCuller>("ObjectCuller")
        .Field("targetObject", &ObjectCuller::targetObject)
        .Field("targetRenderer", &ObjectCuller::targetRenderer)
        .Field("threshold", &ObjectCuller::threshold);
    RegisterComponent<RandomTextSetter>("RandomTextSetter")
        .Field("strings", &RandomTextSetter::strings);
    RegisterComponent<SelfDisabler>("SelfDisabler")
        .Method("DisableSelf", &SelfDisabler::DisableSelf);
    RegisterComponent<GeometricFormula>("GeometricFormula");
    // The name carries the inner namespace but not furrow, as the stack layout's name below does
    // too; content has to use the dotted form in full.
    RegisterComponent<Velmont::Bounds>("Velmont.Bounds")
        .Field("minPos", &Velmont::Bounds::minPos)
        .Field("maxPos", &Velmont::Bounds::maxPos)
        .Field("obstacleLayerMask", &Velmont::Bounds::obstacleLayerMask);

    using Tamarind::Stacking::StackLayout_Grid3D;
    // This class lives with the produce code but is registered here, so content that uses a grid
    // layout depends on this function having run.
    RegisterComponent<StackLayout_Grid3D>("Tamarind.Stacking.StackLayout_Grid3D")
        .Field("rows", &StackLayout_Grid3D::rows, 0, 10000)
        .Field("cols", &StackLayout_Grid3D::cols, 0, 10000)
        .Field("center", &StackLayout_Grid3D::center)
        .Field("rotation", &StackLayout_Grid3D::rotation)
        .Field("cellsSpace", &StackLayout_Grid3D::cellsSpace)
        .Field("cellsScale", &StackLayout_Grid3D::cellsScale)
        .Field("scaleReference", &StackLayout_Grid3D::scaleReference);

    // unlocker and workerStation are alternatives: with both set the unlocker decides and the
    // station is ignored, and with neither the pad does not glow. With 50 left to pay, 49 carried
    // is not enough and 50 is. The interval keeps counting while the price is out of reach, so
    // once it has passed, the first sweep starts in the frame the pad becomes affordable. The time
    // since the last sweep and the sweep count are run-time state and are not listed.
    RegisterComponent<AffordableGlow>("AffordableGlow")
        .Field("glowLine", &AffordableGlow::glowLine)
        .Field("unlocker", &AffordableGlow::unlocker)
        .Field("workerStation", &AffordableGlow::workerStation)
        .Field("playerInventory", &AffordableGlow::playerInventory)
        .Field("cashItem", &AffordableGlow::cashItem)
        .Field("interval", &AffordableGlow::interval);
    // playerInventory and cashItem share their names with fields of AffordableGlow, but these are
    // LevelEffects' own members, and setting one component does not set the other.
    RegisterComponent<LevelEffects>("LevelEffects")
        .Field("playerInventory", &LevelEffects::playerInventory)
        .Field("cashItem", &LevelEffects::cashItem)
        .Field("padNames", &LevelEffects::padNames)
        .Field("glowDuration", &LevelEffects::glowDuration)
        .Field("glowInterval", &LevelEffects::glowInterval)
        .Field("faceSigns", &LevelEffects::faceSigns)
        .Field("decorationPrefixes", &LevelEffects::decorationPrefixes)
        .Field("cullDistance", &LevelEffects::cullDistance);
}

}  // namespace furrow
