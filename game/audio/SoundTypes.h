#pragma once

namespace furrow {

// Sound events, the audio manager and its pools, the shared player.
void RegisterSoundTypes();

}  // namespace furrow
