#include "engine/audio/NullAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace furrow {

void NullAudioBackend::Pump(AudioMixer& mixer, float unscaledDelta) {
    carry_ += static_cast<double>(unscaledDelta) * AudioMixer::kFrequency;
    // The tolerance keeps 1/60 s at exactly 735 samples despite float frame times.
    const double whole = std::floor(carry_ + 1e-3);
    carry_ = std::max(0.0, carry_ - whole);
    block_.resize(static_cast<size_t>(whole));
    if (!block_.empty()) mixer.Mix(block_.data(), static_cast<int>(block_.size()), 1);
}

}  // namespace furrow
