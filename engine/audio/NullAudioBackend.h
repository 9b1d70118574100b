#pragma once
// No device: every frame mixes that frame's unscaled time and keeps the block, so headless
// runs and tests see the same voices, positions and mix a device would get.
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace furrow {

class NullAudioBackend final : public AudioBackend {
public:
    void Lock() override {}
    void Unlock() override {}
    void Pump(AudioMixer& mixer, float unscaledDelta) override;
    bool HasDevice() const override { return false; }

    // Mono samples mixed by the last Pump.
    const std::vector<float>& LastBlock() const { return block_; }

private:
    std::vector<float> block_;
    double carry_ = 0.0;  // fractions of a sample owed to the next frame
};

}  // namespace furrow
