#pragma once

namespace furrow {

// Registers the audio types (the AudioClip asset, AudioSource, AudioListener), once per
// process. Content forms:
//
//   {"type": "AudioClip", "name": "Coin", "recipe": "coin"}
//       recipes: pop, coin, click, cash_register, level_up, engine_hum (loop), music (loop)
//   {"type": "AudioSource", "clip": "asset:Music", "volume": 0.6, "loop": true,
//    "mute": false, "playOnAwake": true}
//   {"type": "AudioListener"}
//
// AudioSource's registered methods: Play, Stop, and PlayOneShot with an object argument (a
// clip), so an animation event can play a sound.
void RegisterAudioTypes();

}  // namespace furrow
