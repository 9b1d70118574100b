#pragma once
// The default output device through SDL: the device's thread calls the mixer, and Lock keeps
// it out while the game thread hands over voices and settings.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace furrow {

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the device and starts it pulling from mixer; none (and why in error) when no
    // device can be opened.
    static std::unique_ptr<SdlAudioBackend> Open(AudioMixer& mixer, std::string& error);
    // Closes the device, which waits for a running callback to return.
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Lock() override;
    void Unlock() override;
    void Pump(AudioMixer&, float) override {}
    bool HasDevice() const override { return true; }

private:
    SdlAudioBackend() = default;

    uint32_t device_ = 0;
};

}  // namespace furrow
