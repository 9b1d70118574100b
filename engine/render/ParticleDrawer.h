#pragma once
// Stand-in looks for particle systems, which carry only their playback state: each live
// particle is a small fading billboard drifting up and out of its emitter on a fixed,
// per-particle path. Nothing here feeds back into the game.
namespace furrow {

class RenderQueue;
struct RenderView;

class ParticleDrawer {
public:
    static void Collect(RenderQueue& queue, const RenderView& view);
};

}  // namespace furrow
