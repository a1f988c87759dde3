#pragma once

namespace swirl
{

class Scene;

// A small scene that shows what the renderer does: a floor and path, a toon character built from
// primitives with a blob shadow, a wall of pastel blocks, hexagon tiles, a flag sprite, a progress ring,
// sparkles and a glowing orb with a trail. Used by the screen tests and the frame benchmarks, and as a
// starting point for the proof scene.
void BuildRenderShowcase(Scene& scene);

} // namespace swirl
