/*
 * Replaces the sample buffer whole, from a recipe or given samples, and never edits it in place,
 * so earlier holders keep theirs.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/ClipSynth.h"

namespace furrow {

// An empty buffer, not null, keeps Samples() valid from the start.
AudioClip::AudioClip() : samples_(std::make_shared<const std::vector<float>>()) {}

bool AudioClip::SetRecipe(std::string_view recipe) {
    auto samples = ClipSynth::Render(recipe);
    if (!samples) return false;
    recipe_ = std::string(recipe);
    samples_ = std::make_shared<const std::vector<float>>(std::move(*samples));
    return true;
}

void AudioClip::SetSamples(std::vector<float> samples) {
    recipe_.clear();
    samples_ = std::make_shared<const std::vector<float>>(std::move(samples));
}

}  // namespace furrow
