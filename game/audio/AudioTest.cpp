/*
 * Polls the keys once per frame and passes presses on to two sound events; an unset event is
 * skipped.
 */
#include "game/audio/AudioTest.h"

#include "engine/input/Input.h"
#include "engine/math/Numbers.h"

namespace furrow {

void AudioTest::Update() {
    if (Input::GetKeyDown(KeyCode::Space) && audioevent) audioevent->PlayClip();
    if (Input::GetKeyDown(KeyCode::B) && Loop) Loop->PlayClip();
    if (Input::GetKeyDown(KeyCode::N) && Loop) Loop->StopAudio();
    if (Input::GetKeyDown(KeyCode::DownArrow)) {
        // Clamping keeps steps in range: down from 0.05 gives 0, not -0.05.
        Volume = Clamp01(Volume - 0.1f);
        if (Loop) Loop->SetVolume(Volume);
    }
    if (Input::GetKeyDown(KeyCode::UpArrow)) {
        Volume = Clamp01(Volume + 0.1f);
        if (Loop) Loop->SetVolume(Volume);
    }
}

}  // namespace furrow
