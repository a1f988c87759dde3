uniform vec3 uFogColor;
vec3 ApplyFog(vec3 c, float fog) { return mix(c, uFogColor, fog); }
