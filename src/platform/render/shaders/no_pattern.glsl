// The same toon shading without patterns, for everything that has none: a software rasteriser pays for
// every pattern's code on every pixel, used or not.
void ApplyPattern(vec3 pos, float facing, vec4 colour, vec4 params, inout vec3 base, inout vec3 dim) {}
