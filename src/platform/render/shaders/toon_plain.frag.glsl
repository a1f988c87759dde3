// Solid shapes without a pattern.
#include "fog_fragment.glsl"
#include "no_pattern.glsl"
#include "toon_shading.glsl"
