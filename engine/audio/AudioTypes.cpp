/*
 * Hands the content system what it needs to build the three audio types from JSON, clone them, and
 * call AudioSource methods by name. AudioClip's one field has its own read and clone functions,
 * because setting a recipe goes through SetRecipe rather than a plain member.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/content/FieldTraits.h"

namespace furrow {

void RegisterAudioTypes() {
    // Set before anything is registered, so later calls return without adding the types again.
    static bool done = false;
    if (done) return;
    done = true;
    auto clip = RegisterAsset<AudioClip>("AudioClip");
    // Reading the recipe synthesizes the samples, so every clip is ready once content loads.
    clip.Info().fields.push_back(
        {"recipe",
         [](Object& o, const nlohmann::json& j, FieldReader& r) {
             std::string recipe;
             FieldTraits<std::string>::Read(j, recipe, r);
             if (!static_cast<AudioClip&>(o).SetRecipe(recipe)) {
                 // List the names the synthesizer accepts, so the error shows the choices: "pop,
                 // coin, click, ...".
                 std::string known;
                 for (auto name : ClipSynth::Recipes())
                     known += (known.empty() ? "" : ", ") + std::string(name);
                 r.Fail("unknown recipe '" + recipe + "' (known: " + known + ")");
             }
         },
         [](Object& dst, const Object& src, CloneContext&) {
             auto& from = static_cast<const AudioClip&>(src);
             auto& to = static_cast<AudioClip&>(dst);
             // A clip filled directly with samples has no recipe name, so its samples are copied
             // instead.
             if (!from.Recipe().empty())
                 to.SetRecipe(from.Recipe());
             else
                 to.SetSamples(from.Samples());
         }});
    // The cast on PlayOneShot picks the overload that takes only a clip.
    RegisterComponent<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("PlayOneShot",
                static_cast<void (AudioSource::*)(AudioClip*)>(&AudioSource::PlayOneShot));
    RegisterComponent<AudioListener>("AudioListener");
}

}  // namespace furrow
