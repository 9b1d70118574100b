#pragma once
// Where the mix goes: a device whose audio thread pulls from the mixer, or nothing.
namespace furrow {

class AudioMixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Between Lock and Unlock the audio thread stays out of the mixer.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // Once a frame, locked, on the game thread: a backend without a device mixes the frame's
    // real time here, so voices advance exactly as they would on a device.
    virtual void Pump(AudioMixer& mixer, float unscaledDelta) = 0;
    virtual bool HasDevice() const = 0;
};

}  // namespace furrow
