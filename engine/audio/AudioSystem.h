#pragma once
// The audio of one engine: the mixer, a backend, and the hand-over between them. The game
// thread owns every AudioSource; the device's thread only ever sees the mixer, which gets
// voices and their gains under the backend's lock (starts and stops at once, gains and the
// master once a frame) and reports the voices that played to their end.
//
// Null (headless, tests): no device; each frame mixes that frame's unscaled time, so voices
// end after exactly their clip's length of frames. Device: the default output device; if it
// cannot be opened the system runs as null and says so in one log line.
//
// Destroy the system before its engine. Sources work without one, but nothing advances them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/time/Engine.h"

namespace furrow {

class AudioBackend;
class AudioClip;
class AudioMixer;
class AudioSource;
class NullAudioBackend;

class AudioSystem final : public FrameSystem {
public:
    enum class Backend { Null, Device };

    // Adds itself to the engine; one per engine (a second throws std::logic_error).
    explicit AudioSystem(Engine& engine, Backend backend = Backend::Null);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system of the current engine, or none.
    static AudioSystem* Current();

    // What is running: Null also after a device that could not be opened.
    Backend ActiveBackend() const;

    // The settings' master switch, over every source.
    void SetMasterVolume(float volume);  // 0..1
    float MasterVolume() const { return masterVolume_; }
    void SetMuted(bool muted) { muted_ = muted; }
    bool Muted() const { return muted_; }

    // Voices the game side counts as playing.
    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    // The mono block the null backend mixed in the last frame; empty with a device.
    const std::vector<float>& LastMix() const;

    void BeginFrame() override;

private:
    friend class AudioSource;
    struct Voice {
        uint32_t id;
        Ref<AudioSource> source;
        float volumeScale;
        bool oneShot;
    };

    // Without a system the voice only exists on the source.
    static uint32_t StartVoice(AudioSource& source, AudioClip& clip, float volumeScale,
                               bool oneShot);
    static void StopVoice(uint32_t id);
    float GainOf(const AudioSource& source, float volumeScale) const;

    Engine& engine_;
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioBackend> backend_;  // after the mixer: closes the device first
    NullAudioBackend* null_ = nullptr;
    std::vector<Voice> voices_;
    std::vector<uint32_t> ended_;
    float masterVolume_ = 1.0f;
    bool muted_ = false;
};

}  // namespace furrow
