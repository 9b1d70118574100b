#pragma once
// Sums the playing voices into the output with per-voice gain and a master gain, then a soft
// limiter that keeps any number of voices within full scale. The mixer holds no lock of its
// own: the backend keeps the audio thread out while the game thread calls anything but Mix.
// Mix never allocates, so the audio thread can run it.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace furrow {

class AudioMixer {
public:
    static constexpr int kFrequency = 44100;
    // The limiter holds peaks at this level; quieter sound passes unchanged.
    static constexpr float kCeiling = 0.89f;

    struct VoiceStart {
        uint32_t id = 0;
        std::shared_ptr<const std::vector<float>> samples;
        float gain = 1.0f;
        bool loop = false;
    };

    AudioMixer();

    // Game thread.
    void Start(VoiceStart voice);
    // Fades the voice out over a few milliseconds; it is never reported as ended.
    void Stop(uint32_t id);
    // Gain changes glide over a few milliseconds, so mute and volume do not click.
    void Set(uint32_t id, float gain, bool loop);
    void SetMaster(float gain);
    // Forgets finished voices; appends the ids of those that reached the end of their clip.
    void Collect(std::vector<uint32_t>& ended);
    // Samples played so far by a voice (wrapping with a loop), or -1 for an unknown voice.
    int64_t Position(uint32_t id) const;
    int VoiceCount() const { return static_cast<int>(voices_.size()); }

    // Audio thread (or the game thread without a device): fills frames of interleaved
    // output and advances the voices.
    void Mix(float* out, int frames, int channels);

private:
    enum class State : uint8_t { Playing, Stopping, Ended, Gone };
    struct Voice {
        uint32_t id;
        std::shared_ptr<const std::vector<float>> samples;
        size_t position = 0;
        float gain = 1.0f;
        float target = 1.0f;
        bool loop = false;
        State state = State::Playing;
    };
    static constexpr int kChunk = 256;

    Voice* Find(uint32_t id);
    void Render(Voice& v, float* mono, int frames);

    std::vector<Voice> voices_;
    std::array<float, kChunk> chunk_{};
    float master_ = 1.0f;
    float masterTarget_ = 1.0f;
    float envelope_ = 0.0f;
};

}  // namespace furrow
