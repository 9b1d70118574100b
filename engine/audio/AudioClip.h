#pragma once
// Mono float samples at 44,100 Hz, synthesized from a named recipe when the clip is loaded
// (there are no sound files). A data asset: clips compare by identity. The samples are shared
// with the mixer, so a voice keeps its sound even if the clip changes under it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"

namespace furrow {

class AudioClip : public Asset {
public:
    static constexpr int kFrequency = 44100;

    AudioClip();

    // Synthesizes the recipe's samples; false, with nothing changed, for an unknown name.
    bool SetRecipe(std::string_view recipe);
    void SetSamples(std::vector<float> samples);

    const std::string& Recipe() const { return recipe_; }
    const std::vector<float>& Samples() const { return *samples_; }
    const std::shared_ptr<const std::vector<float>>& SharedSamples() const { return samples_; }
    int SampleCount() const { return static_cast<int>(samples_->size()); }
    float Length() const { return static_cast<float>(samples_->size()) / kFrequency; }

private:
    std::string recipe_;
    std::shared_ptr<const std::vector<float>> samples_;
};

}  // namespace furrow
