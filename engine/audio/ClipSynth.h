#pragma once
// The procedural recipes behind AudioClip: short effects, a jingle, and two seamless loops.
// Every recipe is deterministic and peaks below full scale.
//
//   pop            a quick rising bloop (a pickup popping out)
//   coin           two bright notes, the second ringing out
//   click          a short tick for buttons
//   cash_register  a mechanical clack and a bell
//   level_up       a rising arpeggio into a held chord
//   engine_hum     a low throbbing loop of exactly one second
//   music          a gentle loop of four chords with arpeggio, bass and pad
#include <optional>
#include <string_view>
#include <vector>

namespace furrow {

class ClipSynth {
public:
    static std::optional<std::vector<float>> Render(std::string_view recipe);
    static const std::vector<std::string_view>& Recipes();
    // Whether the recipe ends where it starts, so a looping source plays it without a seam.
    static bool IsLoop(std::string_view recipe);
};

}  // namespace furrow
