/*
 * Keeps the game-thread record of which voice belongs to which source, one system per engine, and
 * drives the mixer through a backend. AudioSource calls the static StartVoice and StopVoice, which
 * look up the current engine's system. BeginFrame then pushes gains to the mixer, pumps the
 * backend, reads positions back and tells sources whose clips ended. Mixer calls run under the
 * backend's lock; voices_ belongs to the game thread and needs none.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"

namespace furrow {
namespace {

std::vector<std::pair<Engine*, AudioSystem*>>& Systems() {
    static std::vector<std::pair<Engine*, AudioSystem*>> systems;
    return systems;
}

uint32_t NextVoiceId() {
    static uint32_t next = 0;
    if (++next == 0) ++next;  // 0 means "no voice"
    return next;
}

// Holds the backend's lock for a scope.
class Locked {
public:
    explicit Locked(AudioBackend& b) : b_(b) { b_.Lock(); }
    ~Locked() { b_.Unlock(); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    AudioBackend& b_;
};

}  // namespace

AudioSystem::AudioSystem(Engine& engine, Backend backend) : engine_(engine) {
    for (const auto& [e, s] : Systems())
        if (e == &engine) throw std::logic_error("the engine has an audio system already");
    mixer_ = std::make_unique<AudioMixer>();
    voices_.reserve(64);  // the most sounds a busy level plays at once, and some over
    if (backend == Backend::Device) {
        std::string error;
        backend_ = SdlAudioBackend::Open(*mixer_, error);
        if (!backend_) log::EngineWarning("no audio device (" + error + "); playing without sound");
    }
    // Reached when Null was requested and when the device failed to open, so backend_ is set from
    // here on.
    if (!backend_) {
        auto null = std::make_unique<NullAudioBackend>();
        null_ = null.get();
        backend_ = std::move(null);
    }
    engine.AddSystem(this);
    Systems().emplace_back(&engine, this);
}

AudioSystem::~AudioSystem() {
    engine_.RemoveSystem(this);
    std::erase_if(Systems(), [this](const auto& entry) { return entry.second == this; });
    // The device backend was opened on the mixer, so it goes first, while the mixer still exists.
    backend_.reset();
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    for (const auto& [e, s] : Systems())
        if (e == engine) return s;
    return nullptr;
}

AudioSystem::Backend AudioSystem::ActiveBackend() const {
    return backend_->HasDevice() ? Backend::Device : Backend::Null;
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

const std::vector<float>& AudioSystem::LastMix() const {
    static const std::vector<float> none;
    return null_ ? null_->LastBlock() : none;
}

float AudioSystem::GainOf(const AudioSource& source, float volumeScale) const {
    if (source.mute) return 0.0f;
    // Only the volume is capped at 1: volume 1.5 with scale 0.5 gives 0.5, but volume 0.5 with
    // scale 3 gives 1.5.
    return std::clamp(source.volume, 0.0f, 1.0f) * std::max(0.0f, volumeScale);
}

uint32_t AudioSystem::StartVoice(AudioSource& source, AudioClip& clip, float volumeScale,
                                 bool oneShot) {
    const uint32_t id = NextVoiceId();
    AudioSystem* self = Current();
    // Without a system the caller still gets a nonzero id, though nothing sounds.
    if (!self) return id;
    self->voices_.push_back({id, Ref<AudioSource>(&source), volumeScale, oneShot});
    Locked lock(*self->backend_);
    self->mixer_->Start(
        {id, clip.SharedSamples(), self->GainOf(source, volumeScale), !oneShot && source.loop});
    return id;
}

void AudioSystem::StopVoice(uint32_t id) {
    AudioSystem* self = Current();
    if (!self) return;
    std::erase_if(self->voices_, [id](const Voice& v) { return v.id == id; });
    Locked lock(*self->backend_);
    self->mixer_->Stop(id);
}

void AudioSystem::BeginFrame() {
    ended_.clear();
    {
        Locked lock(*backend_);
        mixer_->SetMaster(muted_ ? 0.0f : masterVolume_);
        // A source destroyed without being disabled (a scene that runs no hooks) goes silent.
        for (const Voice& v : voices_) {
            if (const AudioSource* s = v.source.Get())
                mixer_->Set(v.id, GainOf(*s, v.volumeScale), !v.oneShot && s->loop);
            else
                mixer_->Stop(v.id);
        }
        // Must come before the time loop below, which dereferences each source unchecked.
        std::erase_if(voices_, [](const Voice& v) { return !v.source; });
        // Gains are set before this and ends collected after it, so a block mixed here uses this
        // frame's volumes and a clip finishing in it is reported this frame.
        backend_->Pump(*mixer_, Time::UnscaledDeltaTime());
        mixer_->Collect(ended_);
        // Position 22050 reads as 0.5 s; a voice just collected gives -1, clamped to 0.
        for (const Voice& v : voices_)
            if (!v.oneShot)
                v.source->time_ = static_cast<float>(std::max<int64_t>(0, mixer_->Position(v.id))) /
                                  AudioMixer::kFrequency;
    }
    for (uint32_t id : ended_) {
        auto it = std::find_if(voices_.begin(), voices_.end(),
                               [id](const Voice& v) { return v.id == id; });
        // A voice can reach its end in the mixer and then be stopped before this frame: its id is
        // still collected, but StopVoice has already erased the record.
        if (it == voices_.end()) continue;
        // Copied out because the erase invalidates the iterator; the record is gone before the
        // source hears of it.
        Ref<AudioSource> source = it->source;
        voices_.erase(it);
        if (source) source->VoiceEnded(id);
    }
}

}  // namespace furrow
