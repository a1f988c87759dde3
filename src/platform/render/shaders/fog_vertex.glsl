uniform vec2 uFog;
// Fog by view depth: depth is linear across a triangle, so the vertex value interpolates exactly.
float FogFactor(float viewDepth) { return smoothstep(uFog.x, uFog.y, viewDepth) * 0.85; }
