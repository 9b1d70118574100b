/*
 * Walks the objects in play once, sorts their components into glow pads, decorations and camera
 * facers, and returns the pad list and the counts as JSON. The components are only read, through
 * const pointers.
 */
#include "game/effects/EffectsState.h"

#include "engine/scene/World.h"
#include "game/core/Pool.h"
#include "game/effects/AffordableGlow.h"
#include "game/effects/CameraFacer.h"
#include "game/effects/ObjectCuller.h"

namespace furrow {

nlohmann::ordered_json EffectsState(const World& world) {
    using json = nlohmann::ordered_json;
    json pads = json::array();
    int decorations = 0, shown = 0, facers = 0;
    Pool::ForEachObjectInPlay(world, [&](GameObject* go) {
        // The whole component list is walked, so an object with both a glow and a facer adds a pad
        // entry and also counts in facers.
        for (const auto& c : go->Components()) {
            if (const auto* glow = dynamic_cast<const AffordableGlow*>(c.get())) {
                // A pad whose glow line is missing is still listed, with affordable and glowing
                // both false.
                const GlowLine* line = glow->glowLine.Get();
                pads.push_back({{"name", go->Name()},
                                {"affordable", glow->IsAffordable()},
                                {"glowing", line && line->IsGlowing()},
                                {"sweeps", glow->Sweeps()}});
            } else if (const auto* culler = dynamic_cast<const ObjectCuller*>(c.get())) {
                ++decorations;
                shown += culler->IsShown() ? 1 : 0;
            } else if (dynamic_cast<const CameraFacer*>(c.get())) {
                ++facers;
            }
        }
        return true;
    });
    return {{"glowPads", pads},
            {"decorations", decorations},
            {"decorationsShown", shown},
            {"facers", facers}};
}

}  // namespace furrow
