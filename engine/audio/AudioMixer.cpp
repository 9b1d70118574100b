#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace furrow {
namespace {

// Full scale in about 6 ms.
constexpr float kGlidePerSample = 1.0f / 256.0f;
// The limiter lets go of a peak over about 100 ms.
const float kRelease = static_cast<float>(std::exp(-1.0 / (0.1 * AudioMixer::kFrequency)));

float Glide(float current, float target) {
    if (current < target) return std::min(target, current + kGlidePerSample);
    return std::max(target, current - kGlidePerSample);
}

}  // namespace

AudioMixer::AudioMixer() {
    voices_.reserve(64);
}

AudioMixer::Voice* AudioMixer::Find(uint32_t id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioMixer::Start(VoiceStart voice) {
    Voice v;
    v.id = voice.id;
    v.samples =
        voice.samples ? std::move(voice.samples) : std::make_shared<const std::vector<float>>();
    v.gain = v.target = voice.gain;
    v.loop = voice.loop;
    voices_.push_back(std::move(v));
}

void AudioMixer::Stop(uint32_t id) {
    Voice* v = Find(id);
    if (!v || v->state != State::Playing) return;
    v->state = State::Stopping;
    v->target = 0.0f;
}

void AudioMixer::Set(uint32_t id, float gain, bool loop) {
    Voice* v = Find(id);
    if (!v || v->state != State::Playing) return;
    v->target = gain;
    v->loop = loop;
}

void AudioMixer::SetMaster(float gain) {
    masterTarget_ = gain;
}

void AudioMixer::Collect(std::vector<uint32_t>& ended) {
    for (const auto& v : voices_)
        if (v.state == State::Ended) ended.push_back(v.id);
    std::erase_if(voices_,
                  [](const Voice& v) { return v.state == State::Ended || v.state == State::Gone; });
}

int64_t AudioMixer::Position(uint32_t id) const {
    for (const auto& v : voices_)
        if (v.id == id) return static_cast<int64_t>(v.position);
    return -1;
}

void AudioMixer::Render(Voice& v, float* mono, int frames) {
    const std::vector<float>& s = *v.samples;
    // Ends as the last sample plays, so the end is reported with the block that held it.
    auto finish = [&v] { v.state = v.state == State::Stopping ? State::Gone : State::Ended; };
    if (v.position >= s.size()) {
        finish();
        return;
    }
    for (int i = 0; i < frames;) {
        if (v.gain == v.target && v.state == State::Playing) {
            // Steady gain: a plain multiply-add the compiler vectorizes, to the end of the
            // block or of the clip; the same sums as the gliding step below.
            const size_t n = std::min(s.size() - v.position, static_cast<size_t>(frames - i));
            const float g = v.gain;
            const float* src = s.data() + v.position;
            float* dst = mono + i;
            for (size_t k = 0; k < n; ++k) dst[k] += src[k] * g;
            v.position += n;
            i += static_cast<int>(n);
        } else {
            v.gain = Glide(v.gain, v.target);
            mono[i++] += s[v.position++] * v.gain;
            if (v.state == State::Stopping && v.gain <= 0.0f) {
                v.state = State::Gone;
                return;
            }
        }
        if (v.position >= s.size()) {
            if (!v.loop) {
                finish();
                return;
            }
            v.position = 0;
        }
    }
}

void AudioMixer::Mix(float* out, int frames, int channels) {
    for (int done = 0; done < frames;) {
        const int n = std::min(kChunk, frames - done);
        std::fill(chunk_.begin(), chunk_.begin() + n, 0.0f);
        for (auto& v : voices_)
            if (v.state == State::Playing || v.state == State::Stopping)
                Render(v, chunk_.data(), n);
        float* dst = out + static_cast<size_t>(done) * static_cast<size_t>(channels);
        done += n;
        // A steady master and a block that stays under the ceiling (from an envelope under it)
        // pass unchanged: the limiter would not touch them, and an envelope under the ceiling
        // never decides a later sample (one above it takes the envelope to itself), so it is
        // only kept under.
        if (master_ == masterTarget_ && envelope_ <= kCeiling) {
            const float m = master_;
            bool under = true;
            float peak = 0.0f;
            for (int i = 0; i < n; ++i) {
                const float a = std::fabs(chunk_[static_cast<size_t>(i)] * m);
                under = under && a <= kCeiling;  // false for NaN too
                peak = std::max(peak, a);
            }
            if (under) {
                for (int i = 0; i < n; ++i) {
                    const float y = chunk_[static_cast<size_t>(i)] * m;
                    for (int c = 0; c < channels; ++c) dst[i * channels + c] = y;
                }
                envelope_ = std::max(peak, envelope_ * kRelease);
                continue;
            }
        }
        for (int i = 0; i < n; ++i) {
            master_ = Glide(master_, masterTarget_);
            float x = chunk_[static_cast<size_t>(i)] * master_;
            // One bad sample must not latch the envelope and silence everything after it.
            if (!std::isfinite(x)) x = 0.0f;
            // Instant attack, slow release: the envelope never falls below the sample, so the
            // output never passes the ceiling, and a lone quiet voice passes untouched.
            envelope_ = std::max(std::fabs(x), envelope_ * kRelease);
            const float y = envelope_ > kCeiling ? x * (kCeiling / envelope_) : x;
            for (int c = 0; c < channels; ++c) dst[i * channels + c] = y;
        }
    }
}

}  // namespace furrow
