// Solid shapes wearing a skin pattern.
#include "fog_fragment.glsl"
#include "pattern.glsl"
#include "toon_shading.glsl"
