#pragma once

namespace swirl
{

// Marks a toon material paints over its base colour, worked out per pixel in each part's own space (in
// metres, so the marks keep their size on big and small parts and stick to a part as it moves). The
// material's properties:
//   "_PatternKind"   one of these, as a float (0, the default, paints nothing)
//   "_PatternColor"  the marks' colour; its alpha is how strongly they show (1 when unset)
//   "_PatternScale"  marks per metre, up to 31 (4 when unset)
//   "_PatternSize"   0..1, how much of its cell a mark covers (0.5 when unset)
//   "_PatternGlow"   0..1, how little the shaded side darkens the marks (0 when unset: shaded as the body)
// A patterned renderer is always drawn instanced, never merged into world space.
enum class SurfacePattern
{
    None = 0,
    Stripes = 1,  // wavy bands around the part (zebra, tiger, waves)
    Dots = 2,     // polka dots on a regular grid
    Spots = 3,    // irregular blotches (camouflage, leaves)
    Cracks = 4,   // a network of thin lines between cells (lava)
    Rainbow = 5,  // bands of every hue up the part; the pattern colour is ignored
    Sparkles = 6, // small scattered points (stars, glitter)
    Rim = 7,      // a soft band along the outline as seen from the camera (a glow); size is its width
    Hazard = 8,   // straight diagonal bands, the warning stripes of a machine that hurts
};

} // namespace swirl
